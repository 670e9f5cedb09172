#!/usr/bin/python3
"""Synthesise the twelve burst files of the burst exciter into data/Bursts/.

Each burst is a short attack transient at 44.1 kHz: it starts at once, fades
to exactly 0, and its integer samples sum to exactly 0 (a burst with an offset
would leave the resonator's DC blocker a step to chew on). The output depends
only on this script: noise comes from our own linear congruential generator,
never from the random module, so running it again gives the same files.

File format (".brt", text): a header line holding "SAMPLERATE", then one
signed 16-bit integer sample per line, every line ending in a line break.

Usage: tools/bursts/make_bursts.py [output folder]   (default: data/Bursts)
"""

import math
import os
import sys

RATE = 44100
PEAK = 0.7 * 32767


class Noise:
    """Uniform noise in -1..1 from the Windows rand() sequence."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return ((self.state >> 16) & 0x7FFF) / 16383.5 - 1.0


def seconds(s):
    return int(round(s * RATE))


def fade_envelope(count, attack, decay):
    """Raised-cosine attack from 0, exponential decay with time constant `decay`
    (seconds), and a raised-cosine tail over the last 20 % down to 0."""
    attack_n = max(1, seconds(attack))
    tail_n = max(2, count // 5)
    env = []
    for i in range(count):
        a = 0.5 - 0.5 * math.cos(math.pi * min(1.0, i / attack_n))
        d = math.exp(-i / (decay * RATE))
        t = 1.0
        from_end = count - 1 - i
        if from_end < tail_n:
            t = 0.5 - 0.5 * math.cos(math.pi * from_end / tail_n)
        env.append(a * d * t)
    return env


def one_pole_lowpass(x, cutoff_hz):
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff_hz / RATE)
    y, out = 0.0, []
    for v in x:
        y += k * (v - y)
        out.append(y)
    return out


def bandpass(x, centre_hz, q):
    """Constant-peak-gain biquad band-pass."""
    w = 2.0 * math.pi * centre_hz / RATE
    alpha = math.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def sweep(count, start_hz, end_hz, harmonics=(1.0,)):
    """Exponential sine sweep; `harmonics` are the partials' amplitudes."""
    out, phase = [], 0.0
    for i in range(count):
        f = start_hz * (end_hz / start_hz) ** (i / max(1, count - 1))
        phase += 2.0 * math.pi * f / RATE
        out.append(sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics)))
    return out


def modes(count, partials):
    """Sum of decaying sines: (frequency Hz, amplitude, decay seconds)."""
    out = [0.0] * count
    for f, a, d in partials:
        w = 2.0 * math.pi * f / RATE
        for i in range(count):
            out[i] += a * math.exp(-i / (d * RATE)) * math.sin(w * i)
    return out


def karplus_strong(count, frequency_hz, brightness, seed):
    """Plucked string: a noise-filled delay line averaged on each pass."""
    noise = Noise(seed)
    length = max(2, int(round(RATE / frequency_hz)))
    line = one_pole_lowpass([noise.next() for _ in range(length)], brightness)
    out, pos = [], 0
    for _ in range(count):
        nxt = (pos + 1) % length
        value = line[pos]
        line[pos] = 0.996 * 0.5 * (line[pos] + line[nxt])
        out.append(value)
        pos = nxt
    return out


def cellonoise1():
    n = seconds(0.25)
    noise = Noise(11)
    rosin = bandpass([noise.next() for _ in range(n)], 1400.0, 1.2)
    body = sweep(n, 147.0, 146.0, (0.5, 0.35, 0.25, 0.18, 0.12))
    return [r * 3.0 + 0.4 * b for r, b in zip(rosin, body)], fade_envelope(n, 0.02, 0.09)


def chirp1():
    n = seconds(0.03)
    return sweep(n, 8000.0, 200.0), fade_envelope(n, 0.0005, 0.012)


def chirp2():
    n = seconds(0.05)
    return sweep(n, 300.0, 6000.0, (1.0, 0.3)), fade_envelope(n, 0.001, 0.03)


def chirp3():
    n = seconds(0.012)
    return sweep(n, 12000.0, 1000.0, (1.0, 0.5)), fade_envelope(n, 0.0002, 0.005)


def click1():
    n = 160
    # A doublet: one sharp push and its pull, wide-band and offset-free.
    x = [0.0] * n
    for i in range(n):
        t = i / RATE
        x[i] = math.exp(-t / 0.0004) * math.sin(2.0 * math.pi * 3000.0 * t + 0.5)
    return x, fade_envelope(n, 0.00003, 0.001)


def pingBottle():
    n = seconds(0.3)
    return modes(n, [(1120.0, 1.0, 0.08), (2730.0, 0.35, 0.03), (4410.0, 0.12, 0.015)]), \
        fade_envelope(n, 0.0003, 0.2)


def pingCymbs1():
    n = seconds(0.4)
    ratios = [1.0, 1.47, 1.93, 2.41, 2.87, 3.46, 4.12, 4.95]
    partials = [(620.0 * r, 1.0 / (1 + k * 0.4), 0.25 / (1 + k * 0.3)) for k, r in enumerate(ratios)]
    return modes(n, partials), fade_envelope(n, 0.0002, 0.3)


def pingCymbs2():
    n = seconds(0.5)
    noise = Noise(23)
    hiss = bandpass([noise.next() for _ in range(n)], 7500.0, 0.8)
    ratios = [1.0, 1.37, 1.81, 2.23, 2.96, 3.72]
    partials = [(1850.0 * r, 0.6 / (1 + k * 0.3), 0.2) for k, r in enumerate(ratios)]
    bell = modes(n, partials)
    return [2.0 * h + b for h, b in zip(hiss, bell)], fade_envelope(n, 0.0002, 0.15)


def pluckGuitar1():
    n = seconds(0.35)
    return karplus_strong(n, 196.0, 3500.0, 31), fade_envelope(n, 0.0001, 0.3)


def pluckGuitar2():
    n = seconds(0.3)
    return karplus_strong(n, 329.6, 7000.0, 37), fade_envelope(n, 0.0001, 0.2)


def thumpPiano1():
    n = seconds(0.15)
    noise = Noise(41)
    felt = one_pole_lowpass([noise.next() for _ in range(n)], 900.0)
    thump = sweep(n, 95.0, 55.0)
    return [t + 1.5 * f for t, f in zip(thump, felt)], fade_envelope(n, 0.002, 0.05)


def tickWood1():
    n = seconds(0.04)
    return modes(n, [(880.0, 1.0, 0.012), (2390.0, 0.6, 0.006), (4650.0, 0.25, 0.003)]), \
        fade_envelope(n, 0.0001, 0.02)


BURSTS = [
    ("cellonoise1", cellonoise1), ("chirp1", chirp1), ("chirp2", chirp2), ("chirp3", chirp3),
    ("click1", click1), ("pingBottle", pingBottle), ("pingCymbs1", pingCymbs1),
    ("pingCymbs2", pingCymbs2), ("pluckGuitar1", pluckGuitar1), ("pluckGuitar2", pluckGuitar2),
    ("thumpPiano1", thumpPiano1), ("tickWood1", tickWood1),
]


def to_samples(signal, envelope):
    shaped = [s * e for s, e in zip(signal, envelope)]
    # Take the offset out along the envelope, so the ends stay at 0.
    weight = sum(envelope)
    offset = sum(shaped) / weight
    shaped = [s - offset * e for s, e in zip(shaped, envelope)]
    scale = PEAK / max(abs(s) for s in shaped)
    ints = [int(round(s * scale)) for s in shaped]
    ints[0] = ints[-1] = 0
    # Rounding leaves a residue of a few units: spread it over the loudest
    # samples, one unit each, so the integers sum to exactly 0.
    residue = sum(ints)
    loudest = sorted(range(len(ints)), key=lambda i: (-envelope[i], i))
    step = -1 if residue > 0 else 1
    for i in loudest[:abs(residue)]:
        ints[i] += step
    assert sum(ints) == 0
    return ints


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "Bursts")
    os.makedirs(folder, exist_ok=True)
    for name, make in BURSTS:
        samples = to_samples(*make())
        path = os.path.join(folder, name + ".brt")
        with open(path, "w", encoding="ascii", newline="\n") as out:
            out.write("SAMPLERATE 44100\n")
            out.write("".join("%d\n" % s for s in samples))
        print("%-13s %6d samples  %s" % (name, len(samples), path))


if __name__ == "__main__":
    main()
