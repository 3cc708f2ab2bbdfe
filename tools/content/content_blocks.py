"""The content scripts' shared writers. Each script owns the lines between its
two marker comments in a file of data/kvol_scenes/: they are replaced in place
on every run (added before the closing tag of their section the first time),
and the rest of the file stays as it is, so that running the scripts again in
any order leaves the pack unchanged."""

import os
import re
import shutil
from xml.sax.saxutils import quoteattr

import make_content

ROOT = make_content.ROOT
SCENES = os.path.join(ROOT, 'kvol_scenes')


def split_at(content, tag):
    """The content up to and including the first tag, and the rest."""
    end = content.index(tag) + len(tag)
    return content[:end], content[end:]


def replace_block(section, closing_tag, lines, indent, begin, end_marker):
    """The section with the block between the markers put back in place, or
    added before the section's closing tag."""
    block = indent + begin + '\n' + ''.join(indent + line + '\n' for line in lines) + indent + end_marker + '\n'
    if begin in section:
        start = section.index(indent + begin)
        end = section.index(end_marker) + len(end_marker) + 1
        return section[:start] + block + section[end:]
    closing = section.rindex(closing_tag)
    line_start = section.rindex('\n', 0, closing) + 1
    return section[:line_start] + block + section[line_start:]


def rewrite(path, transform):
    """A file of kvol_scenes/ (named from there) replaced by what transform
    makes of its text."""
    full = os.path.join(SCENES, path)
    with open(full, encoding='utf-8') as source:
        content = source.read()
    make_content.write(full, transform(content))


def write_block(path, closing_tag, lines, indent, begin, end, check=None):
    """The block in the section that the first closing tag ends; check, when
    given, sees the file's text and the new lines first."""
    def transform(content):
        if check:
            check(content, lines)
        section, rest = split_at(content, closing_tag)
        return replace_block(section, closing_tag, lines, indent, begin, end) + rest
    rewrite(path, transform)


def without_block(text, begin, end):
    """The text less every block between the two markers."""
    return re.sub(re.escape(begin) + r'.*?' + re.escape(end), '', text, flags=re.S)


# --- the tables' rows ---------------------------------------------------------------

def object_line(oid, resource, attributes):
    return '<Object id="%d" Resource="%s" Label="object_%d" %s/>' % (oid, resource, oid, attributes)


def tile_line(tid, kind, attributes=''):
    return ('<Tile id="%d" Type="%s" %s' % (tid, kind, attributes)).rstrip() + '/>'


def object_names(objects):
    """The (key, English, French) names of (id, resource, English, French, ...) object rows."""
    return [('object_%d' % row[0], row[2], row[3]) for row in objects]


def text_lines(entries, column):
    """The text rows of (key, English, French) entries in one language (column 1 or 2)."""
    return ['<text id=%s text=%s/>' % (quoteattr(e[0]), quoteattr(e[column])) for e in entries]


def write_texts(entries, begin, end, more=None):
    """(key, English, French) entries between the markers of the English and
    the French part of text.data; more, when given, adds entries that depend
    on the file's text."""
    entries = list(entries)

    def transform(content):
        if more:
            entries.extend(more(content))
        english, rest = split_at(content, '</english>')
        english = replace_block(english, '</english>', text_lines(entries, 1), '\t\t', begin, end)
        french, tail = split_at(rest, '</french>')
        french = replace_block(french, '</french>', text_lines(entries, 2), '\t\t', begin, end)
        return english + french + tail
    rewrite('text.data', transform)


def set_grid(text, oid, tiles, size_x, size_y):
    """The text with the hand-written object oid given its tile grid and size."""
    pattern = re.compile(r'(<Object id="%d" )([^>]*?)(/?>)' % oid)
    match = pattern.search(text)
    assert match, oid
    attributes = re.sub(r' (Tiles|SizeX|SizeY)="[^"]*"', '', ' ' + match.group(2)).strip()
    attributes += ' Tiles="%d" SizeX="%d" SizeY="%d"' % (tiles, size_x, size_y)
    return text[:match.start()] + match.group(1) + attributes + match.group(3) + text[match.end():]


def silent_sounds(names):
    """Each named sound that is not in sounds/ yet, as a copy of the menu click."""
    source = os.path.join(ROOT, 'sounds', 'sound_menu_click.wav')
    for name in names:
        target = os.path.join(ROOT, 'sounds', name + '.wav')
        if not os.path.exists(target):
            shutil.copyfile(source, target)


def register_sounds(names):
    """Each named sound listed in the game scene's file (game.data), once."""
    def transform(content):
        for name in names:
            if '<sound name="%s"' % name in content:
                continue
            line = '\t\t\t<sound name="%s" path="sounds/%s.wav"/>\n' % (name, name)
            content = content.replace('\t\t</sounds>', line + '\t\t</sounds>', 1)
        return content
    rewrite('game.data', transform)


def write_scene(name, comment, elements, atlases, sounds=None):
    """The scene file kvol_scenes/<name>.data: its sounds (none: no sound list)
    and atlases, and its elements (buttons, texts, clippers) in file order."""
    resources = ''
    if sounds is not None:
        resources += '\t\t<sounds>\n%s\t\t</sounds>\n' % ''.join(
            '\t\t\t<sound name="%s" path="sounds/%s.wav"/>\n' % (s, s) for s in sounds)
    resources += '\t\t<atlases>\n%s\t\t</atlases>\n' % ''.join(
        '\t\t\t<atlas name="%s" path="kvol_res/%s.plist"/>\n' % (a, a) for a in atlases)
    content = ('<?xml version="1.0" encoding="utf-8"?>\n<!-- %s -->\n<root>\n\t<resources>\n%s\t</resources>\n'
               '\t<buttons>\n%s\n\t</buttons>\n</root>\n' % (comment, resources, '\n'.join(elements)))
    make_content.write(os.path.join(SCENES, name + '.data'), content)
