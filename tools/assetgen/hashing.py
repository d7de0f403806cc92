"""Noise without any random state, so that every run draws and sounds the same."""


def H32(*v):
    """An integer hash of a few integers, for texture noise without any random state."""
    h = 0x9E3779B1
    for x in v:
        h = (h ^ (x & 0xffffffff)) * 0x85EBCA6B & 0xffffffff
        h ^= h >> 13
        h = h * 0xC2B2AE35 & 0xffffffff
        h ^= h >> 16
    return h
