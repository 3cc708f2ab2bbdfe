"""The sprite-sheet text both content writers produce: a plist frame list in
format 2, one entry a frame."""


def frame_entry(name, x, y, width, height):
    return ('\t\t<key>%s</key>\n\t\t<dict>\n'
            '\t\t\t<key>frame</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n'
            '\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n'
            '\t\t\t<key>rotated</key>\n\t\t\t<false/>\n'
            '\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{%d,%d}}</string>\n'
            '\t\t\t<key>sourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n\t\t</dict>\n'
            % (name, x, y, width, height, width, height, width, height))


def sheet_text(entries, width, height, texture, real_texture_name=False):
    """The whole file around the joined frame entries; the texture is a file name."""
    real = ('\t\t<key>realTextureFileName</key>\n\t\t<string>%s</string>\n' % texture) if real_texture_name else ''
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n%s\t</dict>\n'
            '\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n'
            '%s\t\t<key>size</key>\n\t\t<string>{%d,%d}</string>\n'
            '\t\t<key>textureFileName</key>\n\t\t<string>%s</string>\n\t</dict>\n</dict>\n</plist>\n'
            % (entries, real, width, height, texture))


def trimmed_frame_entry(name, x, y, width, height, original_width, original_height):
    """A frame whose picture sits centred in a larger, empty original."""
    left, top = (original_width - width) // 2, (original_height - height) // 2
    return ('\t\t<key>%s</key>\n\t\t<dict>\n'
            '\t\t\t<key>frame</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n'
            '\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n'
            '\t\t\t<key>rotated</key>\n\t\t\t<false/>\n'
            '\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n'
            '\t\t\t<key>sourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n\t\t</dict>\n'
            % (name, x, y, width, height, left, top, width, height, original_width, original_height))
