# Draws the route events' art into FOLDER (plain Python: python3 make-events.py FOLDER):
# the dialogs' backdrop (520 x 400), eighteen event pictures (160 x 120), the frames of the rain clip
# (600 x 220) and of the travellers' clips (160 x 120), eight frames each, and the nine effect sounds
# (8-bit mono WAV at 22050 Hz). The pixels are indices of the game palette (greypng.py).
import math, os, sys
out = sys.argv[1]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from greypng import cube
import wavfile
import greypng


def png(name, w, h, px): greypng.png(out, name, w, h, px)


INK, PAPER, EDGE = cube(1, 1, 0), cube(5, 5, 4), cube(3, 2, 1)

# The backdrop: parchment with a wooden edge.
W, H = 520, 400
px = []
for y in range(H):
    for x in range(W):
        edge = min(x, y, W - 1 - x, H - 1 - y)
        px.append(EDGE if edge < 6 else cube(4, 4, 3) if edge < 9 else PAPER if (x * 7 + y * 3) % 53 else cube(5, 4, 3))
png('dialog.png', W, H, px)


def scene(sky, ground, draw):
    """A 160 x 120 picture: a sky over a ground, with draw(x, y) giving a colour or None."""
    px = []
    for y in range(120):
        for x in range(160):
            c = draw(x, y)
            px.append(c if c is not None else sky if y < 70 else ground)
    return px


def wagon(x, y, tilt=0):
    if 50 <= x <= 110 and 50 + tilt * (x - 50) // 60 <= y <= 80:
        return cube(5, 5, 5) if y < 66 else cube(3, 2, 1)
    for cx in (60, 100):
        if abs(math.hypot(x - cx, y - 84) - 8) < 1.5:
            return cube(1, 1, 0)
    return None


def ox(x, y, cx, cy, lying=False, raised=0):
    """An ox seen from the side, facing left, its body centred on (cx, cy): a long brown body
    with a hump over the shoulders, a head in front with pale horns (raised by `raised` pixels),
    four legs and a tufted tail. Lying down, its legs are folded under it and its head rests on
    the ground."""
    BODY, DARK_HIDE, HORN = cube(3, 1, 0), cube(2, 1, 0), cube(5, 5, 4)
    hx, hy = (cx - 30, cy + 8) if lying else (cx - 30, cy - 2 - raised)
    if ((x - cx) / 24) ** 2 + ((y - cy) / 11) ** 2 < 1 or ((x - cx + 12) / 10) ** 2 + ((y - cy + 9) / 6) ** 2 < 1:
        return BODY
    if abs(x - hx) < 7 and abs(y - hy) < 6 or abs(x - (hx - 6)) < 3 and hy - 1 <= y <= hy + 6:
        return DARK_HIDE if (x, y) != (hx - 2, hy - 2) else cube(0, 0, 0)
    if any(hy - 10 <= y <= hy - 5 and abs(x - (hx + d + (hy - 5 - y) * s)) < 1.5 for d, s in ((-4, -1), (4, 1))):
        return HORN
    if (x - (hx + 6)) ** 2 + (y - cy) ** 2 < 16 and x < cx - 18:
        return BODY
    legs = (-16, -9, 10, 17)
    if lying:
        if cy + 8 <= y <= cy + 11 and any(cx + d - 8 <= x <= cx + d for d in (-16, 10)):
            return DARK_HIDE
    elif cy + 6 <= y <= cy + 24 and any(abs(x - (cx + d)) < 2.5 for d in legs):
        return DARK_HIDE
    if abs(x - (cx + 24 + (y - cy) // 6)) < 1.2 and cy - 4 <= y <= cy + 14 or (x - (cx + 27)) ** 2 + (y - (cy + 15)) ** 2 < 6:
        return DARK_HIDE
    return None


def wagon_on_slope(x, y):
    """A wagon rolling away down a slope to the right, its body and wheels tilted with the
    ground, its tongue loose and streaks behind it where it has come from."""
    u = (x - 78) * math.cos(0.42) + (y - 53) * math.sin(0.42)
    v = -(x - 78) * math.sin(0.42) + (y - 53) * math.cos(0.42)
    if -30 <= u <= 30 and -8 <= v <= 8:
        return cube(3, 2, 1)
    if -30 <= u <= 30 and v < -8 and v > -8 - 18 * math.sin(math.pi * (u + 30) / 60):
        return cube(5, 5, 5)
    for wu in (-20, 20):
        d = math.hypot(u - wu, v - 12)
        if abs(d - 8) < 1.6 or d < 1.5:
            return cube(1, 1, 0)
    if 30 <= u <= 50 and abs(v - 4 - (u - 30) * 0.5) < 1.5:
        return cube(2, 1, 0)
    if u < -38 and u > -90 and any(abs(v - k) < 0.8 for k in (-14, -4, 6)) and int(u) % 9 < 6:
        return cube(4, 4, 4)
    return None


def hillside(x, y):
    """The ground of a steep hill falling away to the right: grass above the slope line."""
    return y > 40 + 0.45 * x


SAND = cube(4, 3, 1)


def quicksand(x, y):
    """An ox sunk to its belly in a pool of wet sand, its head raised, rings spreading round it."""
    pool = ((x - 82) / 62) ** 2 + ((y - 92) / 16) ** 2
    if pool < 1 and y >= 86:
        return cube(4, 4, 2) if any(abs(pool - k) < 0.03 for k in (0.45, 0.75)) else cube(3, 2, 1)
    return ox(x, y, 90, 84, raised=8) if y < 86 else None


def quicksand_ahead(x, y):
    """The trail's wheel ruts running into a pool of wet sand, rings on its still surface."""
    pool = ((x - 92) / 58) ** 2 + ((y - 84) / 13) ** 2
    if pool < 1:
        return cube(4, 4, 2) if any(abs(pool - k) < 0.03 for k in (0.3, 0.6)) else cube(3, 2, 1)
    if y > 92 and any(abs(x - (rx - (y - 92) * 1.2)) < 1.5 for rx in (70, 96)):
        return cube(3, 2, 0)
    return None


def basket(x, y):
    """An empty basket for greens and fruit: a woven body, its dark empty inside showing at the
    rim, and a withered brown leaf on the ground beside it."""
    if ((x - 92) / 28) ** 2 + ((y - 66) / 5) ** 2 < 1:
        return cube(2, 1, 0) if ((x - 92) / 25) ** 2 + ((y - 66) / 3.5) ** 2 < 1 else cube(4, 3, 1)
    if 66 <= y <= 98 and abs(x - 92) < 28 - (y - 66) * 0.25:
        return cube(4, 3, 1) if (x // 4 + y // 4) % 2 else cube(3, 2, 0)
    if ((x - 40) / 9) ** 2 + ((y - 96) / 3) ** 2 < 1 or 48 <= x <= 52 and abs(y - 96 + (x - 48)) < 1:
        return cube(3, 2, 0)
    return None


def bare_bush(x, y):
    """A leafless bush: nothing green left to gather."""
    for x0, y0, dx, dy in ((30, 82, 0, -22), (30, 70, -10, -10), (30, 66, 9, -12), (30, 76, 12, -6)):
        t = (y - y0) / dy if dy else 0
        if 0 <= t <= 1 and abs(x - (x0 + dx * t)) < 1.2:
            return cube(2, 1, 0)
    return None


def meat_rack(x, y):
    """A drying rack for meat standing empty: two posts, a crossbar with bare hooks, and a bone
    on the ground below it."""
    if (abs(x - 40) < 3 or abs(x - 120) < 3) and 36 <= y <= 96 or 36 <= x <= 124 and 36 <= y <= 40:
        return cube(2, 1, 0)
    for hx in (60, 80, 100):
        if abs(x - hx) < 1 and 40 <= y <= 52 or 52 <= y <= 54 and hx - 4 <= x <= hx or abs(x - hx + 4) < 1 and 48 <= y <= 54:
            return cube(1, 1, 1)
    if 66 <= x <= 94 and 97 <= y <= 100 or any((x - bx) ** 2 + (y - by) ** 2 < 7 for bx in (65, 95) for by in (96, 101)):
        return cube(5, 5, 4)
    return None


SKY, GROUND = cube(2, 4, 5), cube(2, 3, 0)
pictures = {
    # 6010 a wagon in trouble (breakdowns), 6011 the sick (illness), 6012 animals (stock),
    # 6013 snow and cold, 6014 a storm, 6015 the empty prairie (anything else).
    6010: scene(SKY, GROUND, lambda x, y: wagon(x, y, tilt=1) or (cube(1, 1, 0) if (x - 130) ** 2 + (y - 88) ** 2 < 36 else None)),
    6011: scene(cube(3, 3, 4), GROUND, lambda x, y: cube(5, 5, 5) if 40 <= x <= 120 and 70 <= y <= 90 else cube(4, 3, 2) if (x - 52) ** 2 + (y - 66) ** 2 < 64 else None),
    6012: scene(SKY, GROUND, lambda x, y: ox(x, y, 84, 74)),
    6013: scene(cube(4, 4, 5), cube(5, 5, 5), lambda x, y: cube(5, 5, 5) if (x * 13 + y * 7) % 41 == 0 else wagon(x, y)),
    6014: scene(cube(1, 1, 2), GROUND, lambda x, y: cube(5, 5, 2) if abs(x - 80 - (y % 20 - 10) * (1 if y % 40 < 20 else -1)) < 2 and y < 70 else cube(3, 3, 5) if (x + 3 * y) % 17 == 0 else None),
    6015: scene(SKY, GROUND, lambda x, y: cube(5, 5, 1) if (x - 120) ** 2 + (y - 30) ** 2 < 150 else None),
}


def buffalo(x, y, cx, cy):
    """A dark buffalo facing left: a humped body, a head and four legs."""
    if ((x - cx) / 14) ** 2 + ((y - cy) / 8) ** 2 < 1 or ((x - cx + 6) / 8) ** 2 + ((y - cy + 6) / 6) ** 2 < 1:
        return cube(1, 0, 0)
    if (x - cx + 16) ** 2 + (y - cy + 1) ** 2 < 20:
        return cube(1, 0, 0)
    if cy + 6 <= y <= cy + 14 and any(abs(x - (cx + d)) < 2 for d in (-9, -4, 5, 10)):
        return cube(1, 0, 0)
    return None


def flame(x, y, base, left, right):
    """Tongues of fire rising from `base` between `left` and `right`."""
    if left <= x <= right and y <= base:
        height = 14 + 10 * math.sin(x * 0.7) ** 2
        if base - y < height:
            return cube(5, 4, 0) if base - y < height / 2 else cube(5, 2, 0)
    return None


def barrel(x, y):
    """An open barrel, empty: staves bulging at the middle, three hoops, a dark inside."""
    if ((x - 80) / 18) ** 2 + ((y - 48) / 5) ** 2 < 1:
        return cube(1, 0, 0)
    if 48 <= y <= 96 and abs(x - 80) < 18 - 4 * ((y - 72) / 24) ** 2:
        return cube(1, 1, 1) if y in (54, 55, 72, 73, 90, 91) else cube(3, 2, 0) if (x - 62) % 6 else cube(2, 1, 0)
    return None


DUSK, GREY = cube(2, 1, 2), cube(3, 3, 3)
# Pictures that show what the rest do not: 6016 fog over the trail, 6017 a swarm of locusts,
# 6018 a grave, 6019 an empty flour barrel, 6020 a campfire at dusk (the party's own matters),
# 6021 tracks leading off into the dusk (someone missing), 6022 a prairie fire, 6023 a dust
# storm, 6024 a buffalo herd, 6025 rocks fallen across the trail, 6026 trees fallen across the
# trail, 6027 the wagon on fire, 6028 an ox sunk in quicksand, 6029 the oxen lying worn out under
# a hot sun, 6030 the wagon running away down a hillside, 6031 an empty basket by a bare bush (no
# greens or fruit), 6032 an empty meat rack with a bone below it (no meat), 6033 the trail's ruts
# running into a pool of quicksand.
pictures.update({
    6016: scene(cube(4, 4, 4), cube(3, 3, 3), lambda x, y: cube(5, 5, 5) if (y + x // 16) % 12 < 2 else wagon(x, y) and cube(4, 4, 4)),
    6017: scene(SKY, cube(4, 4, 1), lambda x, y: cube(1, 1, 0) if (x * 7 + y * 13) % 23 == 0 and y < 100 else None),
    6018: scene(cube(3, 3, 4), GROUND, lambda x, y: cube(2, 1, 0) if (78 <= x <= 82 and 44 <= y <= 80 or 68 <= x <= 92 and 52 <= y <= 56) else cube(3, 2, 1) if ((x - 80) / 34) ** 2 + ((y - 86) / 10) ** 2 < 1 else None),
    6019: scene(SKY, GROUND, lambda x, y: barrel(x, y)),
    6020: scene(DUSK, cube(1, 2, 0), lambda x, y: flame(x, y, 92, 72, 88) or (cube(2, 1, 0) if 66 <= x <= 94 and 92 <= y <= 96 else cube(4, 3, 2) if any((x - cx) ** 2 + (y - 64) ** 2 < 30 for cx in (44, 116)) else cube(2, 1, 1) if any(abs(x - cx) < 6 and 70 <= y <= 96 for cx in (44, 116)) else None)),
    6021: scene(DUSK, cube(2, 2, 0), lambda x, y: cube(1, 1, 0) if y >= 74 and (x - 80 - (y - 74) // 2) % 9 < 3 and (y // 4) % 2 == 0 and abs(x - 80 - (y - 74) // 2) < 4 else None),
    6022: scene(cube(3, 2, 2), GROUND, lambda x, y: flame(x, y, 78, 0, 159) or (GREY if (x + 2 * y) % 13 < 2 and y < 50 else None)),
    6023: scene(cube(4, 3, 1), cube(3, 2, 1), lambda x, y: cube(5, 4, 2) if (x - 3 * y) % 11 < 2 else None),
    6024: scene(SKY, GROUND, lambda x, y: buffalo(x, y, 40, 74) or buffalo(x, y, 84, 80) or buffalo(x, y, 126, 72) or (cube(3, 3, 2) if y > 84 and (x + y) % 7 == 0 else None)),
    6025: scene(SKY, GROUND, lambda x, y: GREY if any(((x - cx) / r) ** 2 + ((y - 84) / (r * 0.8)) ** 2 < 1 for cx, r in ((48, 16), (80, 22), (112, 14))) else cube(4, 3, 1) if abs(x - 80) < (y - 70) * 0.8 and y > 70 else None),
    6026: scene(SKY, GROUND, lambda x, y: cube(2, 1, 0) if any(abs(y - (cy + (x - 80) // k)) < 4 and 24 <= x <= 136 for cy, k in ((80, 9), (90, -12))) else cube(4, 3, 1) if abs(x - 80) < (y - 70) * 0.8 and y > 70 else None),
    6027: scene(SKY, GROUND, lambda x, y: flame(x, y, 56, 54, 106) or wagon(x, y)),
    6028: scene(SKY, SAND, lambda x, y: quicksand(x, y)),
    6033: scene(SKY, SAND, lambda x, y: quicksand_ahead(x, y)),
    6029: scene(cube(3, 4, 5), cube(3, 3, 0), lambda x, y: (cube(5, 5, 1) if (x - 132) ** 2 + (y - 22) ** 2 < 120 else None) or ox(x, y, 58, 84, lying=True) or ox(x, y, 118, 96, lying=True)),
    6030: scene(SKY, GROUND, lambda x, y: wagon_on_slope(x, y) or (GROUND if hillside(x, y) else SKY)),
    6031: scene(SKY, GROUND, lambda x, y: basket(x, y) or bare_bush(x, y)),
    6032: scene(SKY, GROUND, lambda x, y: meat_rack(x, y)),
})
for n, px in pictures.items():
    png('picture-%d.png' % n, 160, 120, px)

# The rain clip: drops falling over the travel view's picture (600 x 220, eight frames). The
# travel screen plays it transparent over the picture: colour index 0, which the engine takes as
# a transparent clip's see-through colour, lies between the drops. The frames keep the palette's
# colour cube (a clip keeps its frames' palette).
RAIN_W, RAIN_H, DROP = 600, 220, 9
drops, seed = [], 12345
for n in range(260):
    seed = (seed * 1103515245 + 12345) & 0x7fffffff
    drops.append(((seed >> 8) % RAIN_W, (seed >> 4) % RAIN_H))
# Rain comes from an overcast sky: a bank of grey cloud covers the top of the view, its
# underside a row of rounded lobes (down to rows 52-61 at most), below the lowest point of the views'
# sun (row 48) and above their far hills (row 64 at the highest), so no sun shines through the
# rain.


LOBES = []  # (left, width, depth) of each lobe, widths 30-69 and depths 5-9 in turn
left = -20
while left < 600:
    width = 30 + (left * 7 + 13) % 40
    LOBES.append((left, width, 5 + (left // 7) % 5))
    left += width


def cloud_edge(x):
    for start, width, depth in LOBES:
        if start <= x < start + width:
            half = width / 2.0
            return 52 + depth * math.sqrt(max(0.0, 1 - ((x - start - half) / half) ** 2))
    return 52


for f in range(8):
    px = [0] * (RAIN_W * RAIN_H)
    for n, (x0, y0) in enumerate(drops):
        # Each drop slants a little to the left as it falls, 27 rows a frame.
        for i in range(DROP):
            x, y = x0 - i // 4, (y0 + f * 27 + i) % RAIN_H
            if 0 <= x < RAIN_W:
                px[y * RAIN_W + x] = cube(4, 4, 5) if n % 3 else cube(3, 3, 4)
    for x in range(RAIN_W):
        edge = cloud_edge(x)
        for y in range(int(edge) + 1):
            # Darker along the cloud's underside.
            px[y * RAIN_W + x] = cube(2, 2, 2) if edge - y < 5 else cube(3, 3, 3)
    greypng.cube_png(out, 'rain-%02d.png' % f, RAIN_W, RAIN_H, px)

# A traveller's clip: a face by person index (its colours) that nods as the frames go by; the
# event type tints the background (8 a cold: blue, 19 dysentery: green).
for person in (1, 2, 3, 4, 5):
    for event in (8, 19):
        back = cube(1, 2, 4) if event == 8 else cube(1, 3, 1)
        skin, hair = cube(5, 4, 3), cube(person % 3, person % 2, 0)
        for f in range(8):
            nod = int(3 * math.sin(f * math.pi / 4))
            def face(x, y):
                d = (x - 80) ** 2 / 900 + (y - 60 - nod) ** 2 / 1600
                if d < 1:
                    if y < 34 + nod:
                        return hair
                    if y in (52 + nod, 53 + nod) and (x - 68) ** 2 < 9 or (x - 92) ** 2 < 9 and y in (52 + nod, 53 + nod):
                        return INK
                    return skin
                return back
            png('traveller-%d-%d-%02d.png' % (person, event, f), 160, 120, [face(x, y) for y in range(120) for x in range(160)])


def wav(name, samples):
    data = bytes(max(0, min(255, int(128 + s))) for s in samples)
    wavfile.write(out, name, data, 22050)


# Nine short effects (a third of a second each): falling or rising tones and a noise burst.
rate = 22050
for n in range(1, 10):
    length = rate // 3
    samples = []
    seed = n * 7919
    for i in range(length):
        t = i / rate
        fade = 1 - i / length
        if n % 3 == 0:
            seed = (seed * 1103515245 + 12345) & 0x7fffffff
            s = ((seed >> 16) % 160 - 80) * fade
        else:
            f0 = 220 * n
            f = f0 * (1 - 0.5 * t) if n % 3 == 1 else f0 * (1 + t)
            s = 70 * fade * math.sin(2 * math.pi * f * t)
        samples.append(s)
    wav('effect-%d.wav' % n, samples)
