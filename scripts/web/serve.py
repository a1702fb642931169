#!/usr/bin/env python3
"""Serves the browser build (build/web/site) over HTTP with the MIME types a
browser needs for it (application/wasm above all).

  serve.py [--dir DIR] [--host ADDR] [--port N]

The default host is 127.0.0.1 (this machine only); --host 0.0.0.0 or a LAN
address serves phones on the same network. --port 0 picks a free port."""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # A rebuilt game is fetched again, never a stale .wasm beside a new .js.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("SKYGUARD_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--dir", default=os.path.join(here, "..", "..", "build", "web", "site"))
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    a = ap.parse_args()
    site = os.path.abspath(a.dir)
    if not os.path.isfile(os.path.join(site, "skyguard.wasm")):
        sys.exit(f"serve.py: no browser build in {site} (./play --web builds it)")
    handler = functools.partial(Handler, directory=site)
    try:
        server = http.server.ThreadingHTTPServer((a.host, a.port), handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot listen on {a.host}:{a.port}: {e.strerror}")
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host in ("0.0.0.0", "") else host
    print(f"Skyguard is served on http://{shown}:{port}/", flush=True)
    if host != "127.0.0.1":
        print(f"Serving beyond this machine on {host}:{port}: open http://<this machine's address>:{port}/"
              " on a phone on the same network", flush=True)
    print("Stop with Ctrl+C.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
