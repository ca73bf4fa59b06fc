# Draws the pictures of the sample route's stop scenes, 640 x 400 each: the outfitting town at
# the start ("CBM" 20100), the river crossing (20200; frozen over, 20205), the trading post at
# Sentinel Rock (21400), the ridge (20500), the descent from it (20700) and the trail's end
# (20600); and the wagons at rest on the trail (15830), the backdrop of a rest's lists
# (15831-15839). Pixels are indices of the game palette (the colour cube at 10-225, greys at
# 226-244; 245 is the help popup's ink).
# Run: python3 make-scenes.py FOLDER
import math, os, sys
out = sys.argv[1]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from greypng import cube
import greypng
W, H = 640, 400
SKY, FAR, GRASS, DIRT = cube(2, 4, 5), cube(2, 3, 2), cube(1, 3, 0), cube(3, 2, 1)
WOOD, ROOF, WATER, ROCK, SNOW, SIGN = cube(3, 1, 0), cube(4, 1, 1), cube(1, 2, 5), cube(2, 2, 2), cube(5, 5, 5), cube(5, 4, 2)


class Picture:
    def __init__(self, horizon):
        self.px = [SKY if y < horizon else GRASS for y in range(H) for x in range(W)]
        self.horizon = horizon

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H: self.px[y * W + x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1): self.put(x, y, c)

    def hills(self, height, c):
        for x in range(W):
            top = self.horizon - int(height * (0.5 + 0.5 * math.sin(x / 70.0)))
            for y in range(top, self.horizon): self.put(x, y, c)

    def trail(self, x_far, x_near):
        for y in range(self.horizon, H):
            t = (y - self.horizon) / (H - self.horizon)
            cx, half = x_far + (x_near - x_far) * t, 4 + 60 * t
            for x in range(int(cx - half), int(cx + half)): self.put(x, y, DIRT)

    def house(self, x, y, w, h):
        self.box(x, y - h, x + w, y, WOOD)
        for k in range(h // 2):
            self.box(x - 4 + k, y - h - k, x + w + 4 - k, y - h - k + 1, ROOF)
        self.box(x + w // 2 - 5, y - 18, x + w // 2 + 5, y, cube(1, 0, 0))

    def save(self, name): greypng.png(out, name, W, H, self.px)


# The outfitting town: houses along the trail that leaves it.
p = Picture(170)
p.hills(30, FAR)
p.trail(330, 260)
for i, (x, w, h) in enumerate([(40, 90, 60), (150, 70, 50), (420, 80, 56), (520, 100, 70)]):
    p.house(x, 230 + 10 * (i % 2), w, h)
p.save('scene-20100.png')
# The river: the far bank, the water and the trail running into it.
p = Picture(150)
p.hills(20, FAR)
p.trail(320, 300)
p.box(0, 210, W, 300, WATER)
for y in range(212, 300, 6):
    for x in range((y * 7) % 40, W, 40): p.box(x, y, x + 14, y + 1, cube(3, 4, 5))
p.save('scene-20200.png')
# The same river frozen over: ice from bank to bank, cracked, snow on the banks.
p = Picture(150)
p.hills(20, FAR)
p.trail(320, 300)
p.box(0, 210, W, 300, cube(4, 5, 5))
for x0 in range(30, W, 90):
    for t in range(40):
        p.box(x0 + t, 220 + t * 2 // 3 + (x0 // 90) % 3 * 9, x0 + t + 2, 222 + t * 2 // 3 + (x0 // 90) % 3 * 9,
              cube(2, 4, 5))
for cx, cy in [(70, 190), (180, 202), (500, 185), (590, 330), (120, 340)]:   # drifts: half ellipses
    for dx in range(-30, 31):
        top = int(8 * math.sqrt(1 - (dx / 31) ** 2))
        p.box(cx + dx, cy - top, cx + dx + 1, cy, SNOW)
p.save('scene-20205.png')
# The trading post below Sentinel Rock: the rock, a lone butte lit from the left, behind the
# trail; a stockade with a gate and a flag.
p = Picture(180)
p.hills(25, FAR)
for y in range(70, 180):
    half = 40 + (y - 70) // 10 if y < 150 else 48 + (y - 150) * 1.5   # steep walls, then scree
    for x in range(int(130 - half), int(130 + half)):
        p.put(x, y, ROCK if x < 152 else cube(1, 1, 1))
p.trail(320, 200)
p.box(360, 150, 600, 260, WOOD)
for x in range(360, 600, 12): p.box(x, 140, x + 8, 150, WOOD)
p.box(450, 200, 510, 260, cube(1, 0, 0))
p.box(588, 90, 592, 150, ROCK)
p.box(592, 90, 624, 110, ROOF)
p.save('scene-21400.png')
# The ridge: a steep climb with snow on its top.
p = Picture(300)
for x in range(W):
    top = 60 + int(abs(x - 380) * 0.55)
    for y in range(top, 300): p.put(x, y, ROCK if y > top + 12 else SNOW)
p.trail(380, 280)
p.save('scene-20500.png')
# The descent: from the ridge's top the trail drops down a rocky slope to the dry basin far
# below, with the ridge's snowy shoulder on the right.
p = Picture(120)
p.hills(12, cube(3, 2, 2))
for x in range(W):
    edge = 200 + int(40 * math.sin(x / 90.0)) + (x * 3) // 16
    shoulder = edge - int((x - 380) * 0.9) if x > 380 else edge
    for y in range(120, H):
        if y >= edge: c = ROCK if (x * 7 + y * 3) % 23 else cube(1, 1, 1)
        elif y >= shoulder: c = SNOW if y < shoulder + 14 else ROCK
        elif y >= edge - 8: c = cube(3, 3, 2)
        else: c = cube(4, 3, 2) if (x + 2 * y) % 29 else cube(3, 3, 1)
        p.put(x, y, c)
    for y in range(shoulder, min(120, edge)): p.put(x, y, SNOW if y < shoulder + 14 else ROCK)
for y in range(200, H):
    t = (y - 200) / (H - 200)
    cx, half = 300 - 140 * t + 30 * math.sin(t * 6), 3 + 50 * t
    for x in range(int(cx - half), int(cx + half)): p.put(x, y, DIRT)
p.save('scene-20700.png')
# The trail's end: a valley with a sign post.
p = Picture(200)
p.hills(50, FAR)
p.trail(300, 320)
p.box(200, 230, 206, 330, WOOD)
p.box(150, 230, 260, 262, SIGN)
p.save('scene-20600.png')
# The wagons at rest on the prairie trail: the wagon stands beside the trail and its oxen
# graze. The horizon lies low, so that the rest scene's words stand on the sky.
p = Picture(230)
p.hills(24, FAR)
p.trail(330, 300)
COVER, WHEEL, OX = cube(5, 5, 4), cube(1, 0, 0), cube(2, 1, 0)
p.box(50, 258, 170, 282, WOOD)
for x in range(50, 170):
    top = 214 + int(0.0045 * (x - 110) ** 2)
    p.box(x, top, x + 1, 258, COVER)
for cx in (74, 146):
    for y in range(266, 300):
        for x in range(cx - 17, cx + 18):
            r = math.hypot(x - cx, y - 283)
            if 13 <= r <= 17 or r <= 3 or (r < 13 and (abs(x - cx) < 2 or abs(y - 283) < 2)):
                p.put(x, y, WHEEL)
for ox, oy in ((470, 270), (540, 282)):
    p.box(ox, oy, ox + 44, oy + 16, OX)
    p.box(ox - 10, oy + 6, ox, oy + 16, OX)
    for lx in (ox + 4, ox + 36):
        p.box(lx, oy + 16, lx + 4, oy + 28, OX)
p.save('scene-15830.png')
