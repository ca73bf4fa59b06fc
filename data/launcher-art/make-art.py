# Draws the tour's pictures and writes its three sounds (plain Python, no packages):
#   python3 make-art.py FOLDER
# menu.png (640 x 480, screen 1000), item-0/1/2.png (20 x 20: normal, pressed, unavailable),
# about.png (640 x 480, screen 1002, with its item's panel) and Intro.wav, Roll.wav, Click.wav (8-bit mono, 22050 Hz).
# Pixels are indices of the palette: the colour cube at 10-225 (cube(r, g, b), 0-5 each) and
# 20 greys at 226-245; the PNGs are 8-bit greyscale files holding those indices.
import math, os, struct, sys, zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'game-art'))
import letters

out = sys.argv[1]


def png(name, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y * w:(y + 1) * w]) for y in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 0, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    open(os.path.join(out, name), 'wb').write(data)


def wav(name, samples):
    data = bytes(max(0, min(255, int(round(128 + s * 127)))) for s in samples)
    header = (b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' +
              struct.pack('<IHHIIHH', 16, 1, 1, 22050, 22050, 1, 8) + b'data' + struct.pack('<I', len(data)))
    open(os.path.join(out, name), 'wb').write(header + data)


def cube(r, g, b):
    return 10 + 36 * r + 6 * g + b


def grey(n):
    return 226 + n


W, H = 640, 480


def text(px, w, x, y, words, colour, scale):
    """The words in the game art's 5 x 7 letter face (game-art/letters.py)."""
    def put(px_x, px_y, c):
        px[px_y * w + px_x] = c
    letters.text(put, x, y, words, colour, scale)


text_width = letters.width


def landscape(px, w, h):
    """A prairie under an evening sky, a river, hills and a trail; the foot is a parchment
    strip for the caption line."""
    for y in range(h):
        for x in range(w):
            if y < 200:
                c = [cube(1, 2, 4), cube(2, 3, 5), cube(3, 4, 5), cube(4, 4, 5), cube(5, 4, 3)][y // 40]
            else:
                hill = 200 + int(18 * math.sin(x / 70.0) + 10 * math.sin(x / 23.0 + 1))
                if y < hill:
                    c = cube(4, 4, 5)
                elif y < 330:
                    c = cube(1 + (x * 7 + y * 13) // 97 % 5 // 4, 3, 0)
                else:
                    c = cube(1 + (x * 5 + y * 11) // 89 % 5 // 4, 2, 0)
            px[y * w + x] = c
    # The sun low over the hills.
    for y in range(120, 200):
        for x in range(470, 570):
            if (x - 520) ** 2 + (y - 185) ** 2 <= 36 ** 2 and y < 200 + int(18 * math.sin(x / 70.0) + 10 * math.sin(x / 23.0 + 1)):
                px[y * w + x] = cube(5, 5, 1)
    # The trail, winding from the foot of the picture to the hills.
    for y in range(215, 400):
        centre = 470 + int(60 * math.sin(y / 45.0)) - (y - 215) // 4
        half = 3 + (y - 215) // 12
        for x in range(centre - half, centre + half):
            if 0 <= x < w:
                px[y * w + x] = cube(3, 2, 1)
    # The parchment strip at the foot.
    for y in range(400, h):
        for x in range(w):
            px[y * w + x] = cube(5, 5, 4) if y > 401 else cube(2, 1, 0)


def panel(px, w, top, left, bottom, right):
    for y in range(top, bottom):
        for x in range(left, right):
            edge = y in (top, bottom - 1) or x in (left, right - 1)
            px[y * w + x] = cube(3, 2, 1) if edge else PANEL


PANEL = cube(1, 0, 0)

# Screen 1000: the menu, its items from (60, 150) 40 pixels apart on a dark panel.
menu = [0] * (W * H)
landscape(menu, W, H)
panel(menu, W, 140, 48, 392, 420)
title = 'QUILLMARK III'
text(menu, W, (W - text_width(title, 4)) // 2, 40, title, cube(5, 5, 5), 4)
sub = 'THE TOUR'
text(menu, W, (W - text_width(sub, 3)) // 2, 86, sub, cube(5, 5, 3), 3)
png('menu.png', W, H, menu)

# The item cels: a wagon wheel on the panel's colour; pressed it is darker and sunk by a
# pixel, unavailable it is grey.
for cel, (rim, hub, shift) in enumerate([(cube(5, 4, 1), cube(5, 5, 3), 0), (cube(4, 2, 0), cube(4, 3, 1), 1),
                                         (grey(8), grey(12), 0)]):
    px = []
    for y in range(20):
        for x in range(20):
            dx, dy = x - 9.5 - shift, y - 9.5 - shift
            r = math.hypot(dx, dy)
            c = PANEL
            if 6.5 <= r <= 9:
                c = rim
            elif r <= 2.5:
                c = hub
            elif r < 6.5 and (abs(dx) < 1 or abs(dy) < 1 or abs(abs(dx) - abs(dy)) < 1):
                c = rim
            px.append(c)
    png('item-%d.png' % cel, 20, 20, px)

# Screen 1002: about the tour, with one item below the text (from (60, 346), its button
# record "BTN" 1002) that goes back to the menu on a panel of its own.
about = [0] * (W * H)
landscape(about, W, H)
panel(about, W, 60, 60, 320, 580)
# The tour ends on Exit and, as the button record's end flags have it, once it has started the
# game or the add-on.
lines = ['ABOUT THIS TOUR', '', 'THE TOUR STARTS QUILLMARK III,', 'SHOWS ITS READ-ME AND OPENS',
         'ITS WEB SITE. IT CLOSES ON EXIT', 'AND ONCE IT HAS STARTED THE', 'GAME OR THE ADD-ON.', '',
         'VESPAR32 - A SMALL LAUNCHER']
for n, line in enumerate(lines):
    scale = 3 if n == 0 else 2
    text(about, W, (W - text_width(line, scale)) // 2, 80 + 26 * n + (0 if n == 0 else 10), line,
         cube(5, 5, 3) if n == 0 else cube(5, 5, 5), scale)
panel(about, W, 336, 48, 376, 420)
png('about.png', W, H, about)

# The sounds.
RATE = 22050


def tone(freq, seconds, volume, decay):
    n = int(RATE * seconds)
    return [volume * math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / RATE) for i in range(n)]


intro = []
for freq in (392.0, 494.0, 587.0, 784.0):
    intro += tone(freq, 0.22, 0.6, 4.0)
intro += tone(784.0, 0.5, 0.5, 5.0)
wav('Intro.wav', intro)
wav('Roll.wav', tone(1320.0, 0.06, 0.35, 40.0))
seed = 12345
click = []
for i in range(int(RATE * 0.03)):
    seed = (seed * 1103515245 + 12345) & 0x7fffffff
    click.append(((seed >> 16) / 32768.0 - 0.5) * 1.4 * math.exp(-150.0 * i / RATE))
wav('Click.wav', click)
