"""The two music loops, each rendered into a circular buffer, so that a note's tail past the end
comes in at the start and the loop has no seam."""

import array
import math
import os
import subprocess
import tempfile

from .sound import RATE, midi, noise, write_pcm

TABLE = 2048
MENU_SECONDS, MATCH_SECONDS = 40.0, 32.0


def wavetable(partials):
    t = [0.0] * TABLE
    for h, a in partials:
        for i in range(TABLE):
            t[i] += a * math.sin(2 * math.pi * h * i / TABLE)
    m = max(abs(v) for v in t)
    return [v / m for v in t]


class Loop:
    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.l = [0.0] * self.n
        self.r = [0.0] * self.n

    def note(self, table, start, freq, dur, gain, pan=0.0, attack=0.01, tau=None, release=0.08):
        """Adds one note: linear attack, exponential decay (tau) or held, then a release."""
        n = self.n
        i0 = int(round(start * RATE))
        hold = int(dur * RATE)
        rel = int(release * RATE)
        total = hold + rel
        gl = gain * min(1.0, 1 - pan)
        gr = gain * min(1.0, 1 + pan)
        inc = freq * TABLE / RATE
        ph = 0.0
        att = max(1, int(attack * RATE))
        dec = math.exp(-1.0 / (tau * RATE)) if tau else 1.0
        e_body = 1.0
        L, R = self.l, self.r
        tb = table
        mask = TABLE - 1
        for k in range(total):
            if k < att:
                e = k / att
            elif k < hold:
                e_body *= dec
                e = e_body
            else:
                e = e_body * (1 - (k - hold) / rel)
            v = tb[int(ph) & mask] * e
            ph += inc
            j = (i0 + k) % n
            L[j] += v * gl
            R[j] += v * gr

    def noise_hit(self, start, dur, gain, seed, lp=0.5, hp=True, pan=0.0, tau=0.03):
        n = self.n
        i0 = int(round(start * RATE))
        prev = y = 0.0
        nz = noise(seed)
        gl, gr = gain * min(1.0, 1 - pan), gain * min(1.0, 1 + pan)
        for k in range(int(dur * RATE)):
            x = next(nz)
            y += lp * (x - y)
            v = (y - prev) if hp else y
            prev = y
            e = math.exp(-k / (tau * RATE)) * min(1.0, k / 40)
            j = (i0 + k) % n
            self.l[j] += v * e * gl
            self.r[j] += v * e * gr

    def kick(self, start, gain):
        n = self.n
        i0 = int(round(start * RATE))
        ph = 0.0
        for k in range(int(0.28 * RATE)):
            t = k / RATE
            f = 45 + 75 * math.exp(-t / 0.03)
            ph += f / RATE
            v = math.sin(2 * math.pi * ph) * math.exp(-t / 0.09) * min(1.0, k / 30) * gain
            j = (i0 + k) % n
            self.l[j] += v
            self.r[j] += v

    def echo(self, seconds, feedback, wet):
        """A circular feed-back delay: two laps so the echoes of the end reach the start."""
        d = int(seconds * RATE)
        n = self.n
        outs = []
        for src in (self.l, self.r):
            buf = [0.0] * n
            for lap in range(2):
                for i in range(n):
                    buf[i] = src[i] + feedback * buf[(i - d) % n]
            outs.append([src[i] + wet * (buf[i] - src[i]) for i in range(n)])
        self.l, self.r = outs

    def write(self, path, peak=0.45):
        m = max(max(abs(v) for v in self.l), max(abs(v) for v in self.r)) or 1.0
        g = peak / m * 32767
        a = array.array('h')
        for lv, rv in zip(self.l, self.r):
            a.append(int(round(lv * g)))
            a.append(int(round(rv * g)))
        write_pcm(path, 2, a)


PAD = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12), (5, 0.06))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (6, 0.05))
BASS = ((1, 1.0), (2, 0.3), (3, 0.08))
TRI = ((1, 1.0), (3, 1 / 9), (5, 1 / 25), (7, 1 / 49))


def menu_music():
    """Calm minor at 96 bpm, sixteen bars of 4/4, exactly 40 s. A (bars 1-8): Am F C G Am F G E,
    pads, a plucked arpeggio and a sparse bell; a soft shaker joins in its second half. B (bars
    9-16): Dm Am F C Dm F G E with a sung-out melody, a bass walking in quarters, a light kick and
    a fill that leads back to the top."""
    loop = Loop(MENU_SECONDS)
    beat = 60 / 96
    bar = 4 * beat
    AM, F, C, G, E, DM = (57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62), (52, 56, 59), \
        (50, 53, 57)
    chords = [AM, F, C, G, AM, F, G, E, DM, AM, F, C, DM, F, G, E]
    # The B melody: (beat in the bar, MIDI note, beats held) for each of its eight bars.
    tune = [[(0, 77, 2), (2, 76, 1), (3, 74, 1)],
            [(0, 76, 3), (3, 72, 1)],
            [(0, 72, 1.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
            [(0, 67, 3), (3, 76, 1)],
            [(0, 77, 2), (2, 81, 1), (3, 77, 1)],
            [(0, 76, 1.5), (1.5, 74, 0.5), (2, 72, 2)],
            [(0, 74, 2), (2, 71, 1), (3, 74, 1)],
            [(0, 71, 2), (2, 68, 2)]]
    pad, pluck, bass = wavetable(PAD), wavetable(PLUCK), wavetable(BASS)
    for b, ch in enumerate(chords):
        t0 = b * bar
        part_b = b >= 8
        for k, m in enumerate(ch):
            loop.note(pad, t0, midi(m), bar, 0.09, pan=(k - 1) * 0.3, attack=0.35, tau=4.0,
                      release=0.6)
        root = ch[0] - 12 if ch[0] >= 52 else ch[0]
        low = root - 12 if root > 47 else root
        if part_b:
            for k, step in enumerate((0, 7, 12, 7)):
                loop.note(bass, t0 + k * beat, midi(low + step), beat - 0.06,
                          0.30 if k == 0 else 0.22, attack=0.01, tau=0.6, release=0.08)
        else:
            loop.note(bass, t0, midi(low), 2 * beat - 0.05, 0.32, attack=0.01, tau=1.2,
                      release=0.1)
            loop.note(bass, t0 + 2 * beat, midi(low + 7), 2 * beat - 0.05, 0.26, attack=0.01,
                      tau=1.2, release=0.1)
        if part_b:   # falling, so the two halves don't run the same way
            arp = [ch[0] + 24, ch[2] + 12, ch[1] + 12, ch[0] + 12, ch[1] + 12, ch[2] + 12,
                   ch[0] + 24, ch[2] + 12]
        else:
            arp = [ch[0] + 12, ch[1] + 12, ch[2] + 12, ch[0] + 24, ch[2] + 12, ch[1] + 12,
                   ch[0] + 12, ch[1] + 12]
        for k, m in enumerate(arp):
            loop.note(pluck, t0 + k * beat / 2, midi(m), 0.02,
                      (0.16 if k % 2 == 0 else 0.12) * (0.75 if part_b else 1.0),
                      pan=0.35, attack=0.004, tau=0.28, release=0.5)
        if part_b:
            for at, m, held in tune[b - 8]:
                loop.note(pluck, t0 + at * beat + 0.01, midi(m), held * beat - 0.08, 0.11,
                          pan=-0.3, attack=0.006, tau=0.9, release=0.35)
        elif b % 2 == 0:
            # A slow bell-like melody on the first beat of every second bar; the second time
            # round it rises to the chord's middle note an octave up.
            m = ch[2] + 24 if b < 4 else ch[1] + 24
            loop.note(pluck, t0 + 0.02, midi(m), 0.05, 0.08, pan=-0.4, attack=0.003, tau=0.8,
                      release=1.2)
        # Percussion: none at first, then a shaker off the beat, then kick and eighths in B.
        if 4 <= b < 8:
            for k in (1, 3, 5, 7):
                loop.noise_hit(t0 + k * beat / 2, 0.04, 0.05, 300 * b + k, lp=0.9, hp=True,
                               pan=0.25, tau=0.015)
        elif part_b:
            for k in range(8):
                loop.noise_hit(t0 + k * beat / 2, 0.04, 0.06 if k % 2 else 0.035, 300 * b + k,
                               lp=0.9, hp=True, pan=0.25, tau=0.015)
            loop.kick(t0, 0.3)
            loop.kick(t0 + 2.5 * beat, 0.2)
            if b == 15:   # sixteenths rising into the return of A
                for k in range(4):
                    loop.noise_hit(t0 + 3 * beat + k * beat / 4, 0.06, 0.05 + 0.02 * k,
                                   9000 + k, lp=0.6, hp=False, pan=-0.15, tau=0.025)
    loop.echo(beat * 0.75, 0.3, 0.35)
    return loop


def match_music():
    """F Lydian at 120 bpm, sixteen bars, exactly 32 s. A (bars 1-8): F | G/F | F | G/F | Dm | Em
    | F | G/F, bass in eighths, a quick arpeggio, kick, hats and a backbeat. B (bars 9-16): Am |
    Em | Dm | G | Am | Em | C | G/F with a lead melody, a syncopated bass, a busier kick, open
    hats and a snare fill back into A."""
    loop = Loop(MATCH_SECONDS)
    beat = 0.5
    bar = 2.0
    FM, G_F, DM, EM = (65, 69, 72, 77), (67, 71, 74, 79), (62, 65, 69, 74), (64, 67, 71, 76)
    AM, G, C = (69, 72, 76, 81), (67, 71, 74, 79), (64, 67, 72, 76)
    # (bass note, arpeggio notes) per bar
    bars = [(41, FM), (41, G_F), (41, FM), (41, G_F), (38, DM), (40, EM), (41, FM), (41, G_F),
            (45, AM), (40, EM), (38, DM), (43, G), (45, AM), (40, EM), (36, C), (41, G_F)]
    # The B lead: (beat in the bar, MIDI note, beats held), leaning on the raised fourth.
    lead = [[(0, 81, 1.5), (1.5, 79, 0.5), (2, 76, 2)],
            [(0, 79, 1), (1, 83, 1), (2, 79, 1), (3, 76, 1)],
            [(0, 77, 1.5), (1.5, 76, 0.5), (2, 74, 1), (3, 69, 1)],
            [(0, 71, 2), (2, 74, 1), (3, 79, 1)],
            [(0, 81, 1.5), (1.5, 83, 0.5), (2, 84, 2)],
            [(0, 83, 1.5), (1.5, 81, 0.5), (2, 79, 2)],
            [(0, 76, 1), (1, 79, 1), (2, 84, 1), (3, 83, 1)],
            [(0, 81, 1), (1, 79, 1), (2, 83, 2)]]
    tri, bass, pad = wavetable(TRI), wavetable(BASS), wavetable(PAD)
    for b, (root, arp) in enumerate(bars):
        t0 = b * bar
        part_b = b >= 8
        # Eighths: the A bass climbs the octave on the fourth and eighth; B skips the fifth
        # eighth and answers with the fifth at the end.
        steps = (0, 0, 12, 0, None, 0, 12, 7) if part_b else (0, 0, 0, 12, 0, 0, 0, 12)
        for k, step in enumerate(steps):
            if step is not None:
                loop.note(bass, t0 + k * beat / 2, midi(root + step), beat / 2 - 0.04,
                          0.30 if k % 2 == 0 else 0.24, attack=0.004, tau=0.25, release=0.04)
        if part_b:
            pattern = [3, 2, 1, 0, 1, 2, 3, 1, 2, 0, 2, 1, 3, 2, 1, 0]
        else:
            pattern = [0, 1, 2, 3, 2, 1, 2, 3, 0, 2, 1, 3, 2, 3, 1, 2]
        for k, idx in enumerate(pattern):
            loop.note(tri, t0 + k * beat / 4, midi(arp[idx]), 0.01, 0.09 if part_b else 0.12,
                      pan=0.3 if k % 2 else -0.3, attack=0.003, tau=0.09, release=0.12)
        for m in arp[:3]:
            loop.note(pad, t0, midi(m), bar, 0.05, attack=0.2, tau=3.0, release=0.3)
        if part_b:
            for at, m, held in lead[b - 8]:
                loop.note(tri, t0 + at * beat, midi(m), held * beat - 0.06, 0.13, pan=0.1,
                          attack=0.01, tau=0.7, release=0.1)
        for k in range(8):
            loop.noise_hit(t0 + k * beat / 2, 0.05, 0.16 if k % 2 else 0.11, 100 * b + k,
                           lp=0.9, hp=True, pan=0.2, tau=0.012)
            if part_b and k % 2:   # the off-beat hats ring longer in B
                loop.noise_hit(t0 + k * beat / 2, 0.12, 0.06, 5000 + 10 * b + k, lp=0.95,
                               hp=True, pan=-0.2, tau=0.05)
        loop.kick(t0, 0.55)
        if part_b:
            loop.kick(t0 + 1.5 * beat, 0.35)
        loop.kick(t0 + 2 * beat, 0.5)
        for k in (1, 3):
            loop.noise_hit(t0 + k * beat, 0.16, 0.22, 7000 + 10 * b + k, lp=0.45, hp=False,
                           tau=0.045)
        if b == 7:   # a pick-up on the last eighth of A
            loop.noise_hit(t0 + 3.5 * beat, 0.12, 0.15, 7900, lp=0.45, hp=False, tau=0.035)
        if b == 15:   # snare sixteenths over the last two beats, growing into the top
            for k in range(1, 8):
                if k != 4:
                    loop.noise_hit(t0 + 2 * beat + k * beat / 4, 0.1, 0.08 + 0.015 * k,
                                   7950 + k, lp=0.45, hp=False, tau=0.035)
    loop.echo(beat * 0.75, 0.22, 0.2)
    return loop


def encode_ogg(loop_fn, out_path, serial):
    loop = loop_fn()
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'loop.wav')
        loop.write(wav)
        subprocess.run(['oggenc', '-Q', '-q', '1', '--serial', str(serial), '-o', out_path, wav],
                       check=True)
    return out_path


# Each loop's file, its fixed Ogg serial number (so that every run writes the same bytes) and its
# length.
LOOPS = {'kvstmenu.ogg': (menu_music, 1, MENU_SECONDS),
         'llydian.ogg': (match_music, 2, MATCH_SECONDS)}


def write_music(out, name):
    loop_fn, serial, _ = LOOPS[name]
    encode_ogg(loop_fn, os.path.join(out, 'data', name), serial)
