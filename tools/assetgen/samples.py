"""The short sounds: the menu click and the eight match samples."""

import array
import math
import os

from .sound import RATE, midi, noise, write_pcm


def write_wav(path, samples):
    """Mono 16-bit PCM at 44.1 kHz; the last 5 % (at least 2 ms) fade out, so nothing clicks."""
    n = len(samples)
    fade = min(n, max(88, n // 20))
    a = array.array('h')
    for i, v in enumerate(samples):
        if i >= n - fade:
            v *= (n - 1 - i) / fade
        a.append(max(-32767, min(32767, int(round(v * 32767)))))
    write_pcm(path, 1, a)


def env(t, attack, tau):
    return (t / attack if t < attack else math.exp(-(t - attack) / tau))


def tone(dur, freq, attack, tau, partials=((1, 1.0),), peak=0.45, vibrato=None):
    """A tone whose frequency follows freq(t) (or is constant), with exponential decay."""
    n = int(dur * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
        ph += f / RATE
        s = 0.0
        for h, a in partials:
            s += a * math.sin(2 * math.pi * h * ph)
        out[i] = s * env(t, attack, tau)
    return normalise(out, peak)


def normalise(x, peak):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def add(dst, src, at=0, gain=1.0):
    need = at + len(src)
    if len(dst) < need:
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[at + i] += v * gain


def lowpass(x, a):
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def triangle(ph):
    p = ph % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def make_samples():
    s = {}
    s['klik'] = tone(0.015, 2500, 0.0003, 0.0025, peak=0.4)
    s['browseclick'] = tone(0.040, 1800, 0.0004, 0.008, ((1, 1.0), (2, 0.3)), peak=0.45)
    s['rotate'] = tone(0.090, lambda t: 500 * (1400 / 500) ** (t / 0.09), 0.003, 0.035,
                       ((1, 1.0), (2, 0.25)), peak=0.45)
    # Launch: a falling "pew" with odd harmonics over a breath of filtered noise.
    pew = tone(0.32, lambda t: 1200 * (180 / 1200) ** (t / 0.32), 0.002, 0.09,
               ((1, 1.0), (3, 0.3), (5, 0.12)), peak=1.0)
    nz = noise(11)
    hiss = lowpass([next(nz) * env(i / RATE, 0.004, 0.05) for i in range(len(pew))], 0.25)
    add(pew, hiss, 0, 0.6)
    s['launch'] = normalise(pew, 0.5)
    # Select: two triangle blips, B5 then E6.
    sel = []
    for k, f in enumerate((987.77, 1318.51)):
        n = int(0.040 * RATE)
        blip = [triangle(f * i / RATE) * env(i / RATE, 0.002, 0.014) for i in range(n)]
        add(sel, blip, int(0.045 * RATE) * k)
    s['select'] = normalise(sel, 0.42)
    # Fossil: a line crumbles - a low thud and a crunchy flutter.
    thud = tone(0.45, lambda t: 90 * (50 / 90) ** (t / 0.45), 0.003, 0.15, ((1, 1.0), (2, 0.2)),
                peak=1.0)
    nz = noise(23)
    crunch = []
    for i in range(len(thud)):
        t = i / RATE
        flutter = 0.5 + 0.5 * math.sin(2 * math.pi * 38 * t)
        crunch.append(next(nz) * flutter * env(t, 0.002, 0.09))
    add(thud, lowpass(crunch, 0.35), 0, 0.55)
    s['fossil'] = normalise(thud, 0.5)
    # Win: C5 E5 G5 C6 arpeggio, then a bright C6-E6-G6 chord.
    win = []
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    for k, m in enumerate((72, 76, 79, 84)):
        add(win, tone(0.30, midi(m), 0.004, 0.10, bell, peak=0.8), int(0.12 * RATE) * k)
    chord = [0.0]
    for m in (84, 88, 91):
        add(chord, tone(0.85, midi(m), 0.01, 0.28, bell, peak=0.6))
    add(win, chord, int(0.48 * RATE))
    s['win'] = normalise(win[:int(1.3 * RATE)], 0.45)
    # Lose: G4, Eb4, C4, then a sagging B3 to Ab3 with vibrato.
    lose = []
    soft = ((1, 1.0), (2, 0.25), (3, 0.1))
    for k, m in enumerate((67, 63, 60)):
        add(lose, tone(0.26, midi(m), 0.006, 0.12, soft, peak=0.7), int(0.2 * RATE) * k)
    slide = tone(0.7, lambda t: midi(59) * (midi(56) / midi(59)) ** min(1.0, t / 0.5), 0.01, 0.3,
                 soft, peak=0.75, vibrato=(6.0, 0.012))
    add(lose, slide, int(0.6 * RATE))
    s['lose'] = normalise(lose[:int(1.3 * RATE)], 0.45)
    # Not alone: a two-note chime, E5 then A5.
    chime = []
    partials = ((1, 1.0), (2, 0.4), (3.01, 0.2))
    add(chime, tone(0.55, midi(76), 0.003, 0.35, partials, peak=0.8))
    add(chime, tone(0.55, midi(81), 0.003, 0.35, partials, peak=0.8), int(0.15 * RATE))
    s['notalone'] = normalise(chime[:int(0.7 * RATE)], 0.45)
    return s


def write_samples(out):
    for name, samples in make_samples().items():
        write_wav(os.path.join(out, 'data', name + '.wav'), samples)
