# Writes 8-bit mono PCM WAV files, the form the game's sound slots play.
import os, struct


def write(folder, name, samples, rate):
    data = bytes(samples)
    head = (b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' +
            struct.pack('<IHHIIHH', 16, 1, 1, rate, rate, 1, 8) + b'data' + struct.pack('<I', len(data)))
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(head + data)
