#!/usr/bin/env python3
"""Draws the program's icons, cursors and toolbar strip as text XPM files.

Run it from anywhere; it rewrites the .xpm files beside it. The pictures use the sixteen
colours of the classic VGA palette, so they look the same at any colour depth.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The sixteen colours, one character each in the XPM files; '.' is transparent.
PALETTE = {
    'k': '#000000', 'm': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'p': '#800080', 't': '#008080', 's': '#C0C0C0',
    'd': '#808080', 'r': '#FF0000', 'l': '#00FF00', 'y': '#FFFF00',
    'b': '#0000FF', 'f': '#FF00FF', 'a': '#00FFFF', 'w': '#FFFFFF',
    '.': 'None',
}


class Picture:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Fills [x0, x1] x [y0, y1], both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def disc(self, cx, cy, radius, c):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, c)

    def polygon(self, points, c):
        """Fills every pixel whose centre lies inside the polygon (even-odd rule)."""
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                inside = False
                for i in range(len(points)):
                    (x0, y0), (x1, y1) = points[i], points[i - 1]
                    if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                        inside = not inside
                if inside:
                    self.put(x, y, c)

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                self.put(ox + x, oy + y, other.px[y][x])

    def rotated(self, quarter_turns):
        """Clockwise by 90 degrees per turn; square pictures only."""
        p = self
        for _ in range(quarter_turns % 4):
            q = Picture(p.width, p.height, '.')
            for y in range(p.height):
                for x in range(p.width):
                    q.px[x][p.width - 1 - y] = p.px[y][x]
            p = q
        return p


def from_art(rows):
    p = Picture(len(rows[0]), len(rows), '.')
    for y, row in enumerate(rows):
        assert len(row) == p.width, row
        for x, c in enumerate(row):
            p.px[y][x] = c
    return p


def write_xpm(name, pictures):
    """One XPM per file; several pictures are placed side by side (the toolbar strip)."""
    width = sum(p.width for p in pictures)
    height = pictures[0].height
    sheet = Picture(width, height, '.')
    x = 0
    for p in pictures:
        sheet.paste(p, x, 0)
        x += p.width
    used = sorted({c for row in sheet.px for c in row})
    ident = name.replace('-', '_')
    lines = ['/* XPM */', f'static const char* {ident}[] = {{',
             f'"{width} {height} {len(used)} 1",']
    lines += [f'"{c} c {PALETTE[c]}",' for c in used]
    lines += [f'"{"".join(row)}",' for row in sheet.px]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    with open(os.path.join(HERE, name + '.xpm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


# ---- cell pictures, 32 x 32, fully opaque ----

def floor():
    return Picture(32, 32, 'w')


def wall():
    p = Picture(32, 32, 'd')
    for course in range(4):                      # four courses of bricks, 8 pixels high
        y = course * 8
        p.rect(0, y + 7, 31, y + 7, 'w')         # bed joint
        p.rect(0, y, 31, y, 's')                 # light top edge of each brick
        offset = 0 if course % 2 == 0 else 8
        for x in range(offset, 32, 16):          # head joints, staggered
            p.rect(x, y, x, y + 6, 'w')
            p.rect(x + 1, y, x + 1, y + 6, 's')
    return p


def goal():
    p = floor()
    p.disc(16, 16, 7, 'r')
    return p


def crate():
    p = Picture(32, 32, 'k')
    p.rect(3, 3, 28, 28, 'w')                    # panels inside the black edge
    p.rect(3, 3, 28, 4, 'k')
    p.rect(3, 27, 28, 28, 'k')
    p.rect(3, 3, 4, 28, 'k')
    p.rect(27, 3, 28, 28, 'k')
    for i in range(5, 27):                       # the cross brace
        p.rect(i - 1, i - 1, i, i, 'k')
        p.rect(30 - i, i - 1, 31 - i, i, 'k')
    return p


def crate_on_goal():
    p = crate()
    p.disc(16, 16, 6, 'm')
    return p


def arrow(on_goal):
    """Man facing right: a blue arrow on white; on a goal the dark red disc shows behind it."""
    p = floor()
    if on_goal:
        p.disc(16, 16, 12, 'm')
    p.rect(5, 13, 17, 18, 'b')                   # shaft
    p.polygon([(16, 5), (28, 16), (16, 27)], 'b')  # head
    return p


def crate_icon(size):
    """The frame icon: a crate in perspective on a transparent ground."""
    s = size / 32.0
    p = Picture(size, size, '.')
    front = [(2, 10), (22, 10), (22, 30), (2, 30)]
    top = [(2, 10), (10, 2), (30, 2), (22, 10)]
    side = [(22, 10), (30, 2), (30, 22), (22, 30)]
    sc = lambda pts: [(x * s, y * s) for x, y in pts]
    p.polygon(sc(top), 's')
    p.polygon(sc(side), 'd')
    p.polygon(sc(front), 'w')
    edge = lambda pts: outline(p, sc(pts))
    edge(front)
    edge(top)
    edge(side)
    line(p, 2 * s, 10 * s, 22 * s, 30 * s)       # the black cross on the front
    line(p, 22 * s, 10 * s, 2 * s, 30 * s)
    return p


def line(p, x0, y0, x1, y1, c='k'):
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        p.put(min(int(x), p.width - 1), min(int(y), p.height - 1), c)


def outline(p, pts):
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        line(p, x0, y0, x1, y1)


def cursor_of(p):
    """A tool's cursor: its cell picture with white kept and every other colour black."""
    c = Picture(p.width, p.height, 'w')
    for y in range(p.height):
        for x in range(p.width):
            c.px[y][x] = 'w' if p.px[y][x] == 'w' else 'k'
    return c


# ---- toolbar pictures, 16 x 15 each, in button order ----

TOOLBAR = [
    [  # blank page
        "..kkkkkkkkk.....",
        "..kwwwwwwwkk....",
        "..kwwwwwwwkwk...",
        "..kwwwwwwwkkkk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
    ],
    [  # open folder, olive
        "................",
        "................",
        "..........kkk...",
        ".........k...k.k",
        "..............kk",
        ".kkk.........kkk",
        "kywykkkkkkk.....",
        "kwywywywywk.....",
        "kywywkkkkkkkkkkk",
        "kwywkoooooooookk",
        "kywkoooooooookk.",
        "kwkoooooooookk..",
        "kkoooooooookk...",
        "kkkkkkkkkkkk....",
        "................",
    ],
    [  # floppy disk, olive
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kokwwwwwwwwkok.",
        ".kokwwwwwwwwkok.",
        ".kokwwwwwwwwkok.",
        ".kokwwwwwwwwkok.",
        ".kooookkkkooook.",
        ".kooooooooooook.",
        ".kookkkkkkkkook.",
        ".kookssssskkook.",
        ".kookssssskkook.",
        ".kookssssskkook.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    [  # grey bricks
        "................",
        "dddwdddddddwddd.",
        "dddwdddddddwddd.",
        "dddwdddddddwddd.",
        "wwwwwwwwwwwwwww.",
        "dddddddwddddddd.",
        "dddddddwddddddd.",
        "dddddddwddddddd.",
        "wwwwwwwwwwwwwww.",
        "dddwdddddddwddd.",
        "dddwdddddddwddd.",
        "dddwdddddddwddd.",
        "wwwwwwwwwwwwwww.",
        "dddddddwddddddd.",
        "dddddddwddddddd.",
    ],
    [  # white square in a black frame
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    [  # small red dot
        "................",
        "................",
        "................",
        "................",
        "................",
        "......rrrr......",
        ".....rrrrrr.....",
        ".....rrrrrr.....",
        ".....rrrrrr.....",
        "......rrrr......",
        "................",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # crate
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kkwwwwwwwwwkkk.",
        ".kwkwwwwwwwwkwk.",
        ".kwwkwwwwwwkwwk.",
        ".kwwwkwwwwkwwwk.",
        ".kwwwwkwwkwwwwk.",
        ".kwwwwwkkwwwwwk.",
        ".kwwwwwkkwwwwwk.",
        ".kwwwwkwwkwwwwk.",
        ".kwwwkwwwwkwwwk.",
        ".kwwkwwwwwwkwwk.",
        ".kwkwwwwwwwwkwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    [  # crate with a dark red dot
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kkwwwwwwwwwkkk.",
        ".kwkwwwwwwwwkwk.",
        ".kwwkwwwwwwkwwk.",
        ".kwwwkmmmmkwwwk.",
        ".kwwwmmmmmmwwwk.",
        ".kwwwmmmmmmwwwk.",
        ".kwwwmmmmmmwwwk.",
        ".kwwwmmmmmmwwwk.",
        ".kwwwkmmmmkwwwk.",
        ".kwwkwwwwwwkwwk.",
        ".kwkwwwwwwwwkwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    [  # blue arrow pointing right
        "................",
        "................",
        "........b.......",
        "........bb......",
        "........bbb.....",
        "........bbbb....",
        ".bbbbbbbbbbbb...",
        ".bbbbbbbbbbbbb..",
        ".bbbbbbbbbbbb...",
        "........bbbb....",
        "........bbb.....",
        "........bb......",
        "........b.......",
        "................",
        "................",
    ],
    [  # blue arrow with a dark red dot
        "................",
        "................",
        "........b.......",
        "........bb......",
        "........bbb.....",
        "....mmmmbbbb....",
        ".bbbbbbbbbbbb...",
        ".bbbbbbbbbbbbb..",
        ".bbbbbbbbbbbb...",
        "...mmmmmbbbb....",
        "....mmmmbbb.....",
        "........bb......",
        "........b.......",
        "................",
        "................",
    ],
    [  # dark cyan arrow pointing right
        "................",
        "................",
        "........t.......",
        "........tt......",
        "........ttt.....",
        "........tttt....",
        ".tttttttttttt...",
        ".ttttttttttttt..",
        ".tttttttttttt...",
        "........tttt....",
        "........ttt.....",
        "........tt......",
        "........t.......",
        "................",
        "................",
    ],
    [  # green letter R
        "................",
        "...gggggggg.....",
        "...ggggggggg....",
        "...ggg....ggg...",
        "...ggg....ggg...",
        "...ggg....ggg...",
        "...ggggggggg....",
        "...gggggggg.....",
        "...ggg..ggg.....",
        "...ggg...ggg....",
        "...ggg...ggg....",
        "...ggg....ggg...",
        "...ggg....ggg...",
        "...ggg.....ggg..",
        "................",
    ],
    [  # olive arrow pointing left
        "................",
        "................",
        ".......o........",
        "......oo........",
        ".....ooo........",
        "....oooo........",
        "...oooooooooooo.",
        "..ooooooooooooo.",
        "...oooooooooooo.",
        "....oooo........",
        ".....ooo........",
        "......oo........",
        ".......o........",
        "................",
        "................",
    ],
    None,   # open folder, dark cyan: the olive folder recoloured
    None,   # floppy disk, dark cyan: the olive floppy recoloured
    [  # red lightning bolt: the strong solve
        "................",
        "........rrrrrr..",
        ".......rrrrrr...",
        "......rrrrrr....",
        ".....rrrrrr.....",
        "....rrrrrr......",
        "...rrrrrrrrrr...",
        "....rrrrrrrrr...",
        "........rrrr....",
        ".......rrrr.....",
        "......rrrr......",
        ".....rrr........",
        "....rrr.........",
        "....rr..........",
        "....r...........",
    ],
    [  # olive question mark
        "................",
        ".....oooooo.....",
        "....oooooooo....",
        "...ooo....ooo...",
        "...ooo....ooo...",
        "..........ooo...",
        ".........ooo....",
        "........ooo.....",
        ".......ooo......",
        ".......ooo......",
        ".......ooo......",
        "................",
        ".......ooo......",
        ".......ooo......",
        "................",
    ],
]


def toolbar_strip():
    pictures = [from_art(a) if a else None for a in TOOLBAR]
    recolour = lambda p: from_art([''.join('t' if c == 'o' else c for c in row) for row in p.px])
    pictures[13] = recolour(pictures[1])
    pictures[14] = recolour(pictures[2])
    return pictures


def main():
    man = {'right': arrow(False), 'right_goal': arrow(True)}
    turns = {'up': 3, 'right': 0, 'down': 1, 'left': 2}
    for facing, quarter in turns.items():
        man[facing] = man['right'].rotated(quarter)
        man[facing + '_goal'] = man['right_goal'].rotated(quarter)

    icons = {
        130: wall(), 131: man['right'], 132: floor(), 133: goal(), 134: crate(),
        135: crate_on_goal(), 136: man['down_goal'], 147: man['up'], 148: man['down'],
        149: man['left'], 150: man['left_goal'], 151: man['up_goal'], 152: man['right_goal'],
    }
    for number, p in icons.items():
        write_xpm(f'icon{number}', [p])
    write_xpm('icon128', [crate_icon(32)])
    write_xpm('icon128_16', [crate_icon(16)])

    cursors = {140: floor(), 141: icons[130], 142: icons[134], 143: icons[135],
               144: icons[131], 145: icons[152], 146: icons[133]}
    for number, p in cursors.items():
        write_xpm(f'cursor{number}', [cursor_of(p)])

    write_xpm('toolbar128', toolbar_strip())


if __name__ == '__main__':
    main()
