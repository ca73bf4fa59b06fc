# Draws the frames of the landmark characters' clips into FOLDER (plain Python: python3
# make-characters.py FOLDER): for each clip six 120 x 160 frames of a figure in front of a
# plank wall who raises an arm a little further each frame. The ferryman, the trader and the
# storekeeper have clips of their own; the wanderer has three, in three coat colours, one
# played at random on each visit. The ferryman at his raft leans on a pole that swings a
# little further each frame; the wanderer sitting down sinks a little lower each frame, and
# the wanderer going on walks out of the picture. The raft at the ferry landing is six
# 200 x 100 frames of water whose ripples move past the raft as it rocks. The pixels are
# indices of the game palette, written with the palette's colour cube (greypng.cube_png)
# since the clips keep their frames' colours.
#
# It also draws the stills that stand in a character's place when his words replace him
# (still-N.png, 8-bit greyscale PNGs of game palette indices, made into "CBM" N): a frame of
# clip N in the colours the screen shows it in. A clip keeps its colours in 6 bits a channel,
# and the screen shows each in the game palette's colour nearest to it (the palette as the
# engine brightens palette.png; a tie goes to the clip's own index), which for most of the
# cube is a shade darker than the cube's own entry.
import math, os, struct, sys, zlib
out = sys.argv[1]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from greypng import cube
import greypng

WALL, PLANK, SKIN, HAT, INK = cube(4, 3, 2), cube(3, 2, 1), cube(5, 4, 3), cube(1, 1, 1), cube(0, 0, 0)
W, H = 120, 160

# Clip id: the coat's colour and the trousers'.
CLIPS = {
    210250: (cube(1, 2, 4), cube(2, 2, 2)),   # the ferryman
    210251: (cube(4, 1, 1), cube(1, 1, 0)),   # the trader
    210252: (cube(0, 3, 2), cube(1, 0, 0)),   # the storekeeper at Sentinel Rock
    210300: (cube(1, 3, 1), cube(2, 1, 0)),   # the wanderer
    210301: (cube(4, 4, 1), cube(2, 1, 0)),
    210302: (cube(3, 1, 4), cube(2, 1, 0)),
}
# The poses of the clips that are not a raised arm.
POLE, SIT, WALK = 'pole', 'sit', 'walk'
POSED = {
    210253: (cube(1, 2, 4), cube(2, 2, 2), POLE),   # the ferryman at his raft
    210303: (cube(1, 3, 1), cube(2, 1, 0), SIT),    # the wanderer sits down
    210304: (cube(1, 3, 1), cube(2, 1, 0), WALK),   # the wanderer goes on
}
RAFT_CLIP = 210254
WATER, RIPPLE, LOG = cube(1, 2, 5), cube(4, 4, 5), cube(3, 2, 0)


def frame(coat, trousers, f, pose=None):
    hand_y = 90 - f * 10                # the raised hand climbs each frame
    # Sitting lowers the figure; walking moves it right, out of the picture by the last frame.
    drop = f * 6 if pose == SIT else 0
    shift = f * 16 if pose == WALK else 0
    pole_x = 86 + f * 3                 # the pole's foot swings out
    px = []
    for Y in range(H):
        for X in range(W):
            c = PLANK if Y % 20 == 0 else WALL
            x, y = X - shift, Y - drop
            if pose == POLE and abs(X - (pole_x - (Y - 10) * f // 40)) <= 1 and 10 <= Y <= 156:
                px.append(LOG)
                continue
            if pose is not None and y < 0:
                px.append(c)
                continue
            if (x - 60) ** 2 + (y - 38) ** 2 <= 14 ** 2:
                c = SKIN
            if 42 <= x <= 78 and 18 <= y <= 26 or 48 <= x <= 72 and 6 <= y <= 18:
                c = HAT
            if 40 <= x <= 80 and 54 <= y <= 110:
                c = coat
            if 44 <= x <= 58 and 110 < y <= 150 or 62 <= x <= 76 and 110 < y <= 150:
                c = trousers
            if pose is None and 80 < x <= 92 and min(hand_y, 60) <= y <= max(hand_y, 60) + 8:
                c = coat
            if pose is None and 80 < x <= 94 and hand_y - 8 <= y < hand_y:
                c = SKIN
            if (x - 54) ** 2 + (y - 36) ** 2 <= 4 or (x - 66) ** 2 + (y - 36) ** 2 <= 4:
                c = INK
            px.append(c)
    return px


def raft(f):
    rw, rh = 200, 100
    rock = (1, 0, -1, 0, 1, 0)[f]       # the raft rocks up and down a pixel
    px = []
    for y in range(rh):
        for x in range(rw):
            c = RIPPLE if (x + 8 * f + (y // 6) * 13) % 24 < 5 and y % 6 == 2 else WATER
            if 30 <= x <= 170 and 44 + rock <= y <= 60 + rock:
                c = LOG if (x - 30) % 14 else PLANK
            px.append(c)
    return rw, rh, px


for clip, (coat, trousers) in CLIPS.items():
    for f in range(6):
        greypng.cube_png(out, 'clip-%d-%d.png' % (clip, f), W, H, frame(coat, trousers, f))
for clip, (coat, trousers, pose) in POSED.items():
    for f in range(6):
        greypng.cube_png(out, 'clip-%d-%d.png' % (clip, f), W, H, frame(coat, trousers, f, pose))
for f in range(6):
    rw, rh, px = raft(f)
    greypng.cube_png(out, 'clip-%d-%d.png' % (RAFT_CLIP, f), rw, rh, px)


# The game palette as the screen has it at indices 10-245: palette.png's colours brightened
# as the engine brightens a colour table.
def game_palette():
    data = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'palette.png'), 'rb').read()
    at = 8
    while data[at + 4:at + 8] != b'PLTE':
        at += 12 + struct.unpack('>I', data[at:at + 4])[0]
    plte = data[at + 8:at + 8 + struct.unpack('>I', data[at:at + 4])[0]]
    brighten = lambda v: int(256.0 * math.pow(v / 256.0, 5.0 / 7.0))
    return {10 + i: tuple(brighten(v) for v in plte[i * 3:i * 3 + 3]) for i in range(len(plte) // 3)}


# The palette index the screen shows cube colour k of a clip with.
def on_screen(k, palette):
    six = lambda level: ((level * 51) >> 2 << 2) | ((level * 51) >> 6)
    c = tuple(six(level) for level in ((k - 10) // 36, (k - 10) // 6 % 6, (k - 10) % 6))
    distance = lambda j: sum((a - b) ** 2 for a, b in zip(palette[j], c))
    return min(palette, key=lambda j: (distance(j), j != k, j))


# The stills: clip, frame (the trader as he stands before a click, the others as their clips
# end or pause: on their last frame).
STILLS = {210251: 0, 210252: 5, 210253: 5, 210303: 5}
palette = game_palette()
for clip, f in STILLS.items():
    coat, trousers, *pose = CLIPS[clip] if clip in CLIPS else POSED[clip]
    px = frame(coat, trousers, f, *pose)
    greypng.png(out, 'still-%d.png' % clip, W, H, [on_screen(k, palette) for k in px])
