"""The game's pictures by area; tools/make_art.py draws them all."""
