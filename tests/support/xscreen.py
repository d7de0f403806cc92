"""Helpers for the tests that run the game on a private Xvfb server: the picture the server
keeps of its screen (started with -fbdir), and stopping a process that may not stop."""
import struct
import subprocess

from PIL import Image


def read_xwd(path):
    """The screen as an RGB picture, read from the XWD file that Xvfb keeps up to date."""
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height, bytes_per_line, colours = header[0], header[4], header[5], header[12], header[19]
    offset = header_size + colours * 12
    return Image.frombuffer("RGBX", (width, height), data[offset:offset + bytes_per_line * height],
                            "raw", "BGRX", bytes_per_line, 1).convert("RGB")


def stop(process):
    """Asks the process to end, and ends it if it does not within five seconds."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
