#!/usr/bin/env python3
"""Writes a libFuzzer dictionary for a reader of XML or text input.

    tools/fuzz_dict.py SOURCE... [--seeds FILE...] > fuzz/dicts/TARGET.dict

The names are those the reader knows: the string literals of its sources that
look like element, attribute or key names, and the element and attribute names
of its seed documents; then the tokens of the format and the numbers at the
edges of the readers' ranges.
"""
import re
import sys

NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]{0,47}$')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
XML_NAME = re.compile(rb'<([A-Za-z_][A-Za-z0-9_]*)|([A-Za-z_][A-Za-z0-9_]*)="')
TOKENS = ['<?xml version="1.0"?>', '<root>', '</root>', '<', '</', '>', '/>', '="', '"', '&amp;', '&#',
          '<!--', '-->', '<![CDATA[', ']]>']
NUMBERS = ['0', '-1', '1', '255', '256', '32000', '32768', '65535', '2147483647', '-2147483648',
           '4294967295', '99999999999', '1e308', 'nan', 'true', 'false']


def escape(text):
    return ''.join(c if 32 <= ord(c) < 127 and c not in '"\\' else '\\x%02x' % ord(c) for c in text)


def read_names(sources, seeds):
    names = set()
    for path in sources:
        with open(path, encoding='utf-8', errors='replace') as source:
            names.update(literal for literal in LITERAL.findall(source.read()) if NAME.match(literal))
    for path in seeds:
        with open(path, 'rb') as seed:
            for element, attribute in XML_NAME.findall(seed.read()):
                names.add((element or attribute).decode('ascii'))
    return names


def main(args):
    sources, seeds = [], []
    into = sources
    for arg in args:
        if arg == '--seeds':
            into = seeds
        else:
            into.append(arg)
    if not sources and not seeds:
        print(__doc__, file=sys.stderr)
        return 2
    print("# Names the reader knows, then the format's tokens and edge numbers.")
    for name in sorted(read_names(sources, seeds)):
        print('"%s"' % escape(name))
    for token in TOKENS + NUMBERS:
        print('"%s"' % escape(token))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
