#!/usr/bin/env python3
"""Writes the skyguard(6) manual page from the binary's own --help and --version, so the page
says what the program does. Usage: make_man_page.py --binary BIN --out FILE"""

import argparse
import pathlib
import re
import subprocess
import sys

OPTION = re.compile(r'^  (-\S+(?: \S+)?)\s{2,}(.*)$')


def roff(text):
    return text.replace('\\', '\\e').replace('-', '\\-')


def options(help_text):
    """[(option with its value, description)] from the --help lines."""
    found = []
    for line in help_text.splitlines()[1:]:
        m = OPTION.match(line)
        if m:
            found.append([m.group(1), m.group(2)])
        elif line.strip() and found:
            found[-1][1] += ' ' + line.strip()
    return found


def page(version, help_text):
    lines = [f'.TH SKYGUARD 6 "" "{roff(version)}" "Games"',
             '.SH NAME', 'skyguard \\- a superhero action game in an open city',
             '.SH SYNOPSIS', '.B skyguard', '[\\fIoptions\\fR]',
             '.SH DESCRIPTION',
             'A superhero walks, sprints and flies through a city, punches, seizes cars, people '
             'and enemies with a black-hole power and throws them, and drives traffic cars, '
             'over ten missions. Keyboard, mouse, game controller and touch.',
             '.SH OPTIONS']
    for option, description in options(help_text):
        name, _, value = option.partition(' ')
        lines += ['.TP', f'.B {roff(name)}' + (f' \\fI{roff(value)}\\fR' if value else ''),
                  roff(description)]
    lines += ['.SH ENVIRONMENT', '.TP', '.B SKYGUARD_CONTENT',
              'the game\'s content folder; by default the one beside the binary, else '
              '\\fI../share/skyguard\\fR from the binary\'s folder',
              '.TP', '.B XDG_DATA_HOME', 'where the per-user data folder is made (skyguard/)',
              '.SH FILES', '.TP', '.I ~/.local/share/skyguard/',
              'stored settings, progress and the analytics queue']
    return '\n'.join(lines) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--binary', required=True)
    ap.add_argument('--out', required=True, type=pathlib.Path)
    args = ap.parse_args()
    run = lambda flag: subprocess.run([args.binary, flag], check=True, capture_output=True,
                                      text=True).stdout
    args.out.write_text(page(run('--version').strip(), run('--help')))
    return 0


if __name__ == '__main__':
    sys.exit(main())
