"""The wood under every menu screen."""

import math

from PIL import Image

from .geometry import H, W
from .hashing import H32

WOOD_SHADES = [(104, 64, 34), (114, 71, 38), (124, 79, 43), (133, 86, 48), (141, 92, 52),
               (148, 98, 56), (155, 103, 60), (162, 109, 64), (169, 115, 69), (176, 121, 74),
               (183, 128, 80), (190, 135, 86)]
SEAM = (70, 42, 20)
SEAM_HI = (196, 144, 96)
PLANK = 75

_wood = {}


def wood(seed=1):
    """The menus' wood: eight horizontal planks with wavy grain, quantised to a few shades."""
    if seed in _wood:
        return _wood[seed].copy()
    buf = bytearray(W * H * 3)
    n = len(WOOD_SHADES)
    for p in range(H // PLANK):
        # Low-frequency warp of the grain along x, from hashed control points 64 px apart.
        ctrl = [(H32(seed, p, k) & 0xffff) / 65535.0 for k in range(W // 64 + 3)]
        ctrl2 = [(H32(seed + 7, p, k) & 0xffff) / 65535.0 for k in range(W // 16 + 3)]
        warp = []
        for x in range(W):
            k, t = divmod(x, 64)
            t = t / 64.0
            t = t * t * (3 - 2 * t)
            a = ctrl[k] * (1 - t) + ctrl[k + 1] * t
            k2, t2 = divmod(x, 16)
            t2 = t2 / 16.0
            b = ctrl2[k2] * (1 - t2) + ctrl2[k2 + 1] * t2
            warp.append(9.0 * a + 1.2 * b)
        tone = ((H32(seed, p, 99) & 0xff) / 255.0 - 0.5) * 1.6
        joint = 120 + H32(seed, p, 5) % 560
        period = 6.5 + (H32(seed, p, 6) % 100) / 40.0
        for v in range(PLANK):
            y = p * PLANK + v
            row = y * W * 3
            for x in range(W):
                if v == 0 or x == joint:
                    c = SEAM
                elif v == 1 or x == joint + 1:
                    c = SEAM_HI
                else:
                    g = math.sin((v + warp[x]) * (6.2831853 / period) + 0.15 * math.sin(x * 0.031))
                    fine = (H32(seed, x, y) & 0xff) / 255.0
                    s = 6.0 + tone + 2.6 * g + 1.5 * (fine - 0.5)
                    if v >= PLANK - 2:
                        s -= 2.0
                    i = int(s)
                    c = WOOD_SHADES[0 if i < 0 else n - 1 if i >= n else i]
                buf[row + 3 * x:row + 3 * x + 3] = bytes(c)
    img = Image.frombytes('RGB', (W, H), bytes(buf))
    _wood[seed] = img
    return img.copy()
