#!/usr/bin/env python3
"""Prints a deb822 'deb-src' entry for every Debian mirror apt already fetches
binary packages from (deb822 .sources files and one-line sources.list)."""
import glob
import re

entries = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path.endswith("skyguard-deb-src.sources"):
        continue
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            m = re.match(r"([A-Za-z-]+):\s*(.*)", line)
            if m:
                fields[m.group(1)] = m.group(2).strip()
        if "deb" in fields.get("Types", "").split() and "Enabled" not in fields:
            entries.append(fields)
try:
    for line in open("/etc/apt/sources.list"):
        m = re.match(r"\s*deb\s+(\[[^]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
        if m:
            entries.append({"URIs": m.group(2), "Suites": m.group(3), "Components": m.group(4).strip()})
except FileNotFoundError:
    pass

for e in entries:
    if "debian" not in e.get("URIs", ""):
        continue  # only Debian's own archive has the sources we want
    print("Types: deb-src")
    for key in ("URIs", "Suites", "Components", "Signed-By"):
        if key in e:
            print(f"{key}: {e[key]}")
    print()
