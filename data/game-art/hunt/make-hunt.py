# The hunting screen's art: the far strip's two cels (sky, hills and prairie, a pond on the
# second cel), the near strip's grass and bushes, the walking deer (5606), the charging bear
# (5608), the rabbit (5602), the flying duck (5612) and the herd's buffalo (5605) cel by cel,
# the larger game met further on (the elk 5607, the moose 5609, the pronghorn 5611), the
# squirrel (5601) and the goose (5613),
# the control bar's shot icon and gun, four cursors (written straight into ../game/QM3Data/CRS
# as 68-byte two-plane cursors), and three sounds: the hunting music, the empty gun's click and
# the gun's reload. Plain Python; the pictures are made into "RLS"
# and "CBM" resources with qmimg and the sounds into "CSN" with qmsnd (see ../README.md).
# Index 0 is transparent in the sprites.
import math, os, struct, sys
out = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..'))
from greypng import cube
import greypng
import wavfile
def png(name, w, h, px): greypng.png(out, name, w, h, px)

W, H = 640, 400

# The far strip: a sky darkening upwards, a line of hills whose height differs between the two
# cels (they meet at the same height at both seams), the prairie below; cel 1 holds a pond.
def hill(x, cel):
    t = (x + 640 * cel) / 1280 * 2 * math.pi
    return 150 + int(18 * math.sin(t * 2) + 10 * math.sin(t * 5))

for cel in range(2):
    px = []
    for y in range(H):
        for x in range(W):
            if y < hill(x, cel):
                c = cube(2 + min(2, y // 50), 3 + min(2, y // 60), 5)
            elif y < hill(x, cel) + 30:
                c = cube(1, 2, 1)
            else:
                band = min(3, (y - 180) // 55)
                c = cube(3 - band // 2, 4 - band // 3, 1)
                if (x * 5 + y * 11) % 37 == 0:
                    c = cube(2, 3, 0)
            if cel == 1 and ((x - 320) / 150) ** 2 + ((y - 230) / 25) ** 2 <= 1:
                c = cube(1, 2, 4) if y > 222 else cube(2, 3, 5)
            px.append(c)
    png('far-%d.png' % cel, W, H, px)

# The near strip: grass tufts along the bottom and two bushes, transparent above.
px = [0] * (W * H)
def put(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = c
for x in range(W):
    top = 388 + int(4 * math.sin(x / 9.0)) + (x * 7) % 5
    for y in range(top, H):
        put(x, y, cube(1, 3, 0) if (x + y) % 3 else cube(0, 2, 0))
for cx, cy, r in ((120, 380, 26), (470, 384, 20)):
    for y in range(cy - r, H):
        for x in range(cx - 2 * r, cx + 2 * r):
            if ((x - cx) / (2 * r)) ** 2 + ((y - cy) / r) ** 2 <= 1:
                put(x, y, cube(0, 2, 0) if (x * 3 + y) % 4 else cube(1, 3, 1))
png('near-0.png', W, H, px)

# A sprite's pixels (0, transparent) with its two drawing tools: a filled ellipse and a bar.
def sprite(w, h):
    g = [0] * (w * h)
    def dot(cx, cy, rx, ry, c):
        for y in range(h):
            for x in range(w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    g[y * w + x] = c
    def bar(x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                g[y * w + x] = c
    return g, dot, bar

# An animal facing right: a body, a head, legs (spread or together) and its head's crown
# (horns: None, 'antlers' the deer's and the elk's tines, 'palms' the moose's broad antlers,
# 'prongs' the pronghorn's short forked horns); lying down it is a low heap; seen from the front
# it is a round body with the head above.
def animal(name, w, h, body, dark, pose, horns):
    g, dot, bar = sprite(w, h)
    if pose == 'down':
        dot(w / 2, h - 6, w / 2 - 2, 6, body)
        dot(w - 8, h - 8, 5, 4, dark)
    elif pose == 'front':
        dot(w / 2, h * 0.55, w * 0.3, h * 0.3, body)
        dot(w / 2, h * 0.25, w * 0.18, h * 0.18, dark)
        bar(int(w * 0.3), int(h * 0.75), int(w * 0.4), h, dark)
        bar(int(w * 0.6), int(h * 0.75), int(w * 0.7), h, dark)
    else:
        dot(w * 0.45, h * 0.5, w * 0.32, h * 0.2, body)
        dot(w * 0.82, h * 0.3, w * 0.12, h * 0.12, body)
        spread = 4 if pose == 'step' else 0
        for lx in (0.25, 0.6):
            x = int(w * lx)
            bar(x - spread, int(h * 0.6), x - spread + 3, h, dark)
            bar(x + spread, int(h * 0.6), x + spread + 3, h, dark)
        if horns == 'antlers':
            bar(int(w * 0.8), 0, int(w * 0.8) + 2, int(h * 0.22), dark)
            bar(int(w * 0.86), 2, int(w * 0.86) + 2, int(h * 0.22), dark)
        elif horns == 'palms':
            dot(w * 0.74, h * 0.1, w * 0.08, h * 0.07, dark)
            dot(w * 0.92, h * 0.1, w * 0.07, h * 0.07, dark)
        elif horns == 'prongs':
            bar(int(w * 0.84), int(h * 0.04), int(w * 0.84) + 2, int(h * 0.2), dark)
            bar(int(w * 0.84) + 2, int(h * 0.1), int(w * 0.84) + 4, int(h * 0.12), dark)
    png(name, w, h, g)

for i, pose in enumerate(('stand', 'step', 'down', 'front')):
    animal('deer-%d.png' % i, 72, 60, cube(4, 2, 1), cube(2, 1, 0), pose, 'antlers')
    animal('bear-%d.png' % i, 96, 66, cube(2, 1, 0), cube(1, 0, 0), pose, None)
    animal('elk-%d.png' % i, 88, 72, cube(4, 3, 2), cube(2, 1, 0), pose, 'antlers')
    animal('moose-%d.png' % i, 104, 80, cube(1, 1, 0), cube(0, 0, 0), pose, 'palms')
    animal('pronghorn-%d.png' % i, 64, 50, cube(5, 3, 1), cube(1, 1, 0), pose, 'prongs')

# Small game and the herd, facing right like the others. The rabbit (5602): a low round body,
# long ears and a white tail; down it lies as a heap, from the front it sits up. The buffalo
# (5605): a heavy body with a dark shaggy hump and head carried low, short pale horns.
def rabbit(name, pose):
    w, h = 36, 28
    g, dot, bar = sprite(w, h)
    fur, ear, tail = cube(3, 3, 2), cube(2, 2, 1), cube(5, 5, 5)
    if pose == 'down':
        dot(w / 2, h - 5, w / 2 - 3, 5, fur)
        dot(w - 7, h - 6, 4, 3, ear)
    elif pose == 'front':
        dot(w / 2, h * 0.62, w * 0.22, h * 0.34, fur)
        dot(w / 2, h * 0.3, w * 0.15, h * 0.15, fur)
        bar(int(w * 0.38), 0, int(w * 0.45), int(h * 0.25), ear)
        bar(int(w * 0.55), 0, int(w * 0.62), int(h * 0.25), ear)
    else:
        stretch = 3 if pose == 'step' else 0
        dot(w * 0.45, h * 0.65, w * 0.3 + stretch, h * 0.25, fur)
        dot(w * 0.76 + stretch, h * 0.45, w * 0.12, h * 0.16, fur)
        bar(int(w * 0.7) + stretch, 0, int(w * 0.7) + stretch + 2, int(h * 0.4), ear)
        bar(int(w * 0.76) + stretch, 1, int(w * 0.76) + stretch + 2, int(h * 0.4), ear)
        dot(w * 0.14 - stretch, h * 0.58, 3, 3, tail)
        bar(int(w * 0.3) - stretch, int(h * 0.82), int(w * 0.3) - stretch + 4, h, ear)
        bar(int(w * 0.62) + stretch, int(h * 0.82), int(w * 0.62) + stretch + 3, h, ear)
    png(name, w, h, g)

def buffalo(name, pose):
    w, h = 112, 74
    g, dot, bar = sprite(w, h)
    body, shag, horn = cube(2, 1, 0), cube(1, 0, 0), cube(5, 5, 4)
    if pose == 'down':
        dot(w / 2, h - 9, w / 2 - 2, 9, body)
        dot(w * 0.7, h - 14, w * 0.16, 10, shag)
        dot(w - 10, h - 8, 8, 6, shag)
    elif pose == 'front':
        dot(w / 2, h * 0.5, w * 0.3, h * 0.32, shag)
        dot(w / 2, h * 0.45, w * 0.14, h * 0.16, body)
        bar(int(w * 0.3), int(h * 0.22), int(w * 0.36), int(h * 0.3), horn)
        bar(int(w * 0.64), int(h * 0.22), int(w * 0.7), int(h * 0.3), horn)
        bar(int(w * 0.36), int(h * 0.78), int(w * 0.43), h, shag)
        bar(int(w * 0.57), int(h * 0.78), int(w * 0.64), h, shag)
    else:
        dot(w * 0.42, h * 0.52, w * 0.32, h * 0.25, body)
        dot(w * 0.64, h * 0.42, w * 0.18, h * 0.3, shag)
        dot(w * 0.86, h * 0.62, w * 0.1, h * 0.15, shag)
        bar(int(w * 0.84), int(h * 0.4), int(w * 0.84) + 4, int(h * 0.5), horn)
        spread = 5 if pose == 'step' else 0
        for lx in (0.2, 0.6):
            x = int(w * lx)
            bar(x - spread, int(h * 0.7), x - spread + 5, h, shag)
            bar(x + spread, int(h * 0.7), x + spread + 5, h, shag)
    png(name, w, h, g)

# The squirrel (5601), small game in the grass like the rabbit: a grey body with its bushy tail
# curled up over its back, short ears; down it lies as a heap, from the front it sits up.
def squirrel(name, pose):
    w, h = 32, 26
    g, dot, bar = sprite(w, h)
    fur, tail, dark = cube(3, 3, 3), cube(4, 4, 4), cube(1, 1, 1)
    if pose == 'down':
        dot(w / 2, h - 5, w / 2 - 3, 5, fur)
        dot(w * 0.2, h - 7, 5, 4, tail)
    elif pose == 'front':
        dot(w / 2, h * 0.62, w * 0.2, h * 0.34, fur)
        dot(w / 2, h * 0.28, w * 0.14, h * 0.14, fur)
        dot(w * 0.5, h * 0.36, 2, 1, dark)
    else:
        stretch = 3 if pose == 'step' else 0
        dot(w * 0.5, h * 0.68, w * 0.22 + stretch, h * 0.2, fur)
        dot(w * 0.76 + stretch, h * 0.52, w * 0.11, h * 0.14, fur)
        bar(int(w * 0.78) + stretch, int(h * 0.3), int(w * 0.78) + stretch + 2, int(h * 0.42), dark)
        dot(w * 0.2 - stretch, h * 0.38, w * 0.14, h * 0.32, tail)
        bar(int(w * 0.36) - stretch, int(h * 0.84), int(w * 0.36) - stretch + 3, h, dark)
        bar(int(w * 0.6) + stretch, int(h * 0.84), int(w * 0.6) + stretch + 3, h, dark)
    png(name, w, h, g)

for i, pose in enumerate(('stand', 'step', 'down', 'front')):
    rabbit('rabbit-%d.png' % i, pose)
    buffalo('buffalo-%d.png' % i, pose)
    squirrel('squirrel-%d.png' % i, pose)

# The duck (5612) and the goose (5613) fly: their cels are the wings up, the wings down, the
# bird lying on the ground and the bird falling with its wings folded. The goose is larger, grey
# with a black head and a dark bill.
def duck(name, pose, w=44, h=30, body=cube(3, 2, 1), head=cube(0, 3, 1), beak=cube(5, 4, 0),
         wing=cube(2, 1, 1)):
    g, dot, bar = sprite(w, h)
    if pose == 'down':
        dot(w / 2, h - 5, w / 2 - 4, 5, body)
        dot(w - 8, h - 5, 5, 4, head)
    elif pose == 'fall':
        dot(w * 0.5, h * 0.5, w * 0.16, h * 0.3, body)
        dot(w * 0.5, h * 0.85, 5, 4, head)
        bar(int(w * 0.46), h - 2, int(w * 0.54), h, beak)
        bar(int(w * 0.3), int(h * 0.2), int(w * 0.36), int(h * 0.6), wing)
    else:
        dot(w * 0.45, h * 0.55, w * 0.3, h * 0.16, body)
        dot(w * 0.82, h * 0.45, 5, 4, head)
        bar(int(w * 0.9), int(h * 0.45), w, int(h * 0.45) + 2, beak)
        # The wing: a triangle over (or under) the back, its tip toward the tail.
        for i in range(12):
            x = int(w * 0.28) + i
            if pose == 'up':
                bar(x, int(h * 0.5) - 2 - i, x + 1, int(h * 0.5), wing)
            else:
                bar(x, int(h * 0.6), x + 1, int(h * 0.6) + 2 + i, wing)
    png(name, w, h, g)

for i, pose in enumerate(('up', 'wingdown', 'down', 'fall')):
    duck('duck-%d.png' % i, pose)
    duck('goose-%d.png' % i, pose, 56, 36, cube(3, 3, 2), cube(0, 0, 0), cube(1, 1, 1), cube(2, 2, 1))

# The control bar's shot icon (a cartridge) and the gun, at rest and in the three steps of
# its reload (the lever down, the breech open, the lever up).
png('shot.png', 8, 24, [cube(4, 3, 0) if y < 8 else cube(5, 4, 1) for y in range(24) for x in range(8)])
for step in range(4):
    g = [0] * (96 * 32)
    for y in range(12, 18):
        for x in range(4, 92):
            g[y * 96 + x] = cube(1, 1, 1)
    for y in range(14, 26):
        for x in range(4, 26):
            g[y * 96 + x] = cube(3, 1, 0)
    drop = (0, 8, 12, 4)[step]
    for y in range(18, 20 + drop):
        for x in range(30, 36):
            g[y * 96 + x] = cube(2, 2, 2)
    png('gun-%d.png' % step, 96, 32, g)

# Cursors, 16 x 16: the AND plane (0: drawn) then the XOR plane (1: white) as 16 big-endian
# words each, then the hot spot's v and h.
def cursor(path, rows, hot_v, hot_h):
    and_plane = b''.join(struct.pack('>H', (~sum(1 << (15 - i) for i, ch in enumerate(r) if ch != '.')) & 0xFFFF) for r in rows)
    xor_plane = b''.join(struct.pack('>H', sum(1 << (15 - i) for i, ch in enumerate(r) if ch == 'X')) for r in rows)
    open(path, 'wb').write(and_plane + xor_plane + struct.pack('>HH', hot_v, hot_h))

right = ['.' * 16] * 4 + ['......X.........', '......XX........', 'XXXXXXXXX.......', 'XXXXXXXXXX......',
        'XXXXXXXXXX......', 'XXXXXXXXX.......', '......XX........', '......X.........'] + ['.' * 16] * 4
left = [r[::-1] for r in right]
cross = ['.......X........'] * 6 + ['................', 'XXXXXX...XXXXXX.', '................'] + ['.......X........'] * 6 + ['.' * 16]
shooting = ['.' * 16] * 5 + ['.......X........', '.....X.X.X......', '......XXX.......', '....XXX.XXX.....',
            '......XXX.......', '.....X.X.X......', '.......X........'] + ['.' * 16] * 4
crs = os.path.join(here, '..', '..', 'game', 'QM3Data', 'CRS')
os.makedirs(crs, exist_ok=True)
for number, rows, hot in ((690000, right, (8, 9)), (690001, left, (8, 6)), (690002, cross, (7, 7)),
                          (690003, shooting, (8, 7))):
    cursor(os.path.join(crs, '%06d.CRS' % number), rows, *hot)

# Sounds: 8-bit mono samples at 22050 Hz.
def wav(name, samples):
    data = bytes(max(0, min(255, int(128 + s))) for s in samples)
    wavfile.write(out, name, data, 22050)

RATE = 22050
def tone(freq, seconds, level):
    n = int(RATE * seconds)
    return [level * math.sin(2 * math.pi * freq * i / RATE) * (1 - i / n) for i in range(n)]
music = []
for freq in (196, 247, 294, 247, 220, 262, 330, 262):
    music += tone(freq, 0.35, 40)
wav('music.wav', music)
wav('click.wav', [60 * (1 if (i // 6) % 2 else -1) * (1 - i / 400) for i in range(400)])
wav('reload.wav', tone(140, 0.08, 50) + [0] * 800 + tone(180, 0.06, 50))
