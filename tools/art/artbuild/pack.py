"""A shelf packer: rectangles onto pages of at most PAGE_SIZE, one set of pages per texture group and
cluster. Clusters keep art that is shown together (one world's backdrop) on pages of its own, so a
room needs only the pages of what it shows."""
from dataclasses import dataclass

from .records import ArtError

PAGE_SIZE = 4096
PADDING = 2


@dataclass
class Shelf:
    y: int
    h: int
    x: int = 0


@dataclass
class Page:
    group: str
    shelves: list
    cluster: str = ""
    used_w: int = 0
    used_h: int = 0

    def place(self, w, h):
        """Top-left for a w x h rectangle (padding included), or None when it does not fit."""
        for shelf in self.shelves:
            if h <= shelf.h and shelf.x + w <= PAGE_SIZE:
                return self._take(shelf, w, h)
        top = self.shelves[-1].y + self.shelves[-1].h if self.shelves else 0
        if top + h <= PAGE_SIZE and w <= PAGE_SIZE:
            self.shelves.append(Shelf(top, h))
            return self._take(self.shelves[-1], w, h)
        return None

    def _take(self, shelf, w, h):
        pos = (shelf.x, shelf.y)
        shelf.x += w
        self.used_w = max(self.used_w, shelf.x)
        self.used_h = max(self.used_h, shelf.y + h)
        return pos


def pack(items):
    """items: (key, group, w, h) or (key, group, w, h, cluster). Returns ({key: (page index, x, y)}, [Page]).

    By group and cluster, then tallest first, then widest, then by key, so the same items always land
    in the same places.
    """
    items = [it if len(it) == 5 else (*it, "") for it in items]
    order = sorted(items, key=lambda it: (it[1], it[4], -it[3], -it[2], it[0]))
    pages, placed = [], {}
    for key, group, w, h, cluster in order:
        pw, ph = w + PADDING, h + PADDING
        if pw > PAGE_SIZE or ph > PAGE_SIZE:
            raise ArtError(f"{key}: {w}x{h} does not fit on a {PAGE_SIZE} page")
        for index, page in enumerate(pages):
            if page.group == group and page.cluster == cluster:
                pos = page.place(pw, ph)
                if pos:
                    placed[key] = (index, pos[0], pos[1])
                    break
        else:
            pages.append(Page(group, [], cluster))
            pos = pages[-1].place(pw, ph)
            placed[key] = (len(pages) - 1, pos[0], pos[1])
    return placed, pages


def page_extent(page):
    """Stored page size: the next power of two wide, and as tall as what was placed (rounded up to
    a multiple of 64), so a page that holds little takes little memory."""
    def pow2(n):
        p = 64
        while p < n:
            p *= 2
        return min(p, PAGE_SIZE)
    return pow2(page.used_w), min(PAGE_SIZE, max(64, (page.used_h + 63) // 64 * 64))
