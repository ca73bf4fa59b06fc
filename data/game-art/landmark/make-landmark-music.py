# Writes the landmarks' music, 8-bit mono WAV at 22050 Hz: the outfitting store's tune (10101)
# and the four pieces of a random character landmark (460, 470 and 480, one drawn on each
# visit, and 490 for the Fourth of July). Each is a few plucked notes over a soft drone, so the
# loop can repeat.
#
# Run: python3 make-landmark-music.py FOLDER
import math, os, sys
out = sys.argv[1]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import wavfile
RATE = 22050


def wav(name, samples):
    wavfile.write(out, name, samples, RATE)


def tune(notes, beat, drone, level=60):
    samples = bytearray()
    n = 0
    for freq in notes:
        length = int(RATE * beat)
        for i in range(length):
            t = i / RATE
            v = math.sin(2 * math.pi * freq * t) * math.exp(-3.0 * t) * level if freq else 0
            v += math.sin(2 * math.pi * drone * (n + i) / RATE) * 10
            samples.append(128 + max(-127, min(127, int(round(v)))))
        n += length
    return samples


C, D, E, F, G, A, B, C2 = 261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9, 523.3
PIECES = {
    10101: ([C, E, G, E, F, A, G, 0], 0.3, 130.8),   # the store: a busy town tune
    460: ([G, E, D, C, D, E, 0], 0.4, 98.0),         # a camp in the evening
    470: ([A, C2, B, G, A, 0], 0.4, 110.0),          # a camp by the water
    480: ([E, G, A, G, E, D, 0], 0.35, 82.4),        # a camp on the plain
    490: ([C, C, G, G, A, A, G, 0], 0.25, 130.8),    # the Fourth of July
}
for number, (notes, beat, drone) in PIECES.items():
    wav('music-%d.wav' % number, tune(notes, beat, drone))
