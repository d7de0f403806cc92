"""Writes every file, and compares a fresh run with the files there are."""

import filecmp
import os
import shutil
import tempfile

from concurrent.futures import ProcessPoolExecutor

from .drawing import COND_B, SANS, SANS_B, SERIF_B
from .fonts import write_fonts
from .inventory import FILES
from .match import write_match
from .menus import write_menus
from .music import LOOPS, write_music
from .preview import write_previews
from .rules import validate
from .samples import write_samples
from .splash import write_splash


def generate(out, preview=None):
    for sub in ('data', 'fonts'):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    sound_jobs = [(write_music, out, name) for name in LOOPS] + [(write_samples, out)]

    def draw():
        fonts = write_fonts(out)
        write_splash(out)
        write_match(out)
        write_menus(out)
        return fonts

    # The music takes longest: it renders in other processes while the pictures are drawn here.
    # Where processes can't be started, everything runs here, with the same result.
    try:
        pool = ProcessPoolExecutor(max_workers=len(sound_jobs))
    except (OSError, NotImplementedError):
        pool = None
    if pool:
        with pool:
            jobs = [pool.submit(*job) for job in sound_jobs]
            fonts = draw()
            for j in jobs:
                j.result()
    else:
        for fn, *args in sound_jobs:
            fn(*args)
        fonts = draw()
    problems = validate(out, fonts)
    if preview:
        write_previews(out, preview, fonts)
    return problems


def check(against):
    with tempfile.TemporaryDirectory() as tmp:
        problems = generate(tmp)
        differ = [name for name in FILES
                  if not os.path.exists(os.path.join(against, name))
                  or not filecmp.cmp(os.path.join(tmp, name), os.path.join(against, name),
                                     shallow=False)]
    for p in problems:
        print('rule broken: ' + p)
    for name in differ:
        print('differs from a fresh run: ' + name)
    return 1 if problems or differ else 0


def missing_tools():
    need = [(path, 'fonts-dejavu-extra' if 'Condensed' in path else 'fonts-dejavu-core')
            for path in (SANS, SANS_B, COND_B, SERIF_B)]
    need += [(tool, 'vorbis-tools') for tool in ('oggenc', 'oggdec')]
    return ['%s (Debian package %s)' % (what, pkg) for what, pkg in need
            if not (os.path.exists(what) if what.startswith('/') else shutil.which(what))]
