"""What the samples and the music share: the sample rate, the noise and the pitches."""

import sys
import wave

from .hashing import H32

RATE = 44100


def noise(seed):
    """Deterministic white noise in -1..1."""
    k = 0
    while True:
        yield (H32(seed, k) & 0xffff) / 32767.5 - 1.0
        k += 1


def write_pcm(path, channels, a):
    """Writes an array of 16-bit samples, the channels interleaved, as a WAV file."""
    if sys.byteorder == 'big':
        a.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(a.tobytes())


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)
