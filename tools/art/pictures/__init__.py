"""The catalogue: every picture of the game, one module per screen or kitchen step."""

import importlib

MODULES = ["common", "kitchen", "mix", "dough", "sauce", "topping", "oven", "cutting", "ending", "guide", "album", "main_menu", "titles", "policy", "permission", "rest", "runner", "slice", "app_icon"]


def catalogue():
    pictures = []
    for name in MODULES:
        pictures.extend(importlib.import_module(f"pictures.{name}").PICTURES)
    seen = set()
    for p in pictures:
        if p.path in seen:
            raise ValueError(f"two pictures have the path {p.path}")
        seen.add(p.path)
    return pictures
