"""Draws, renders and writes every picture, font, sample and music file of Ravelith; one module
per kind of file, and the geometry they all fit in one place. tools/make-assets runs it."""
