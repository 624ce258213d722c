"""A shelf packer: rectangles onto pages of at most PAGE_SIZE drawn pixels (SCALED_PAGE_SIZE for a
coarse set that needs it), one set of pages per texture group, cluster and scale class. Clusters keep
art that is shown together (one world's backdrop) on pages of its own, so a room needs only the
pages of what it shows. A scale class k holds items made of
k x k one-colour blocks: they are packed at 1/k on pages stored at 1/k, so coarse art never shares a
page with art that needs every pixel."""
from dataclasses import dataclass, field

import numpy as np

from .records import ArtError

PAGE_SIZE = 4096
# Art of one cluster and scale class that does not fit one page may go on wider pages when it is
# stored coarser than drawn: a world's backdrop then fits one page, and its layers, drawn one over
# another, share draw calls. Such a page is at most this many drawn pixels a side (8192 / scale
# stored), which keeps texture coordinates fine enough for the edge nudge.
SCALED_PAGE_SIZE = 8192
PADDING = 2


@dataclass
class Shelf:
    y: int
    h: int
    x: int = 0


@dataclass
class Page:
    """Shelves and used extent are in stored texels (drawn pixels / scale)."""
    group: str
    shelves: list
    cluster: str = ""
    used_w: int = 0
    used_h: int = 0
    scale: int = 1
    size: int = PAGE_SIZE  # the most drawn pixels a side
    # Nothing touches the page's top or left edge: a filtered draw then blends an item's border with
    # padding wherever the item sits (at the edge it would be clamped to the item's own texels).
    margin: int = 0
    taken: list = field(default_factory=list)  # (x, y, w, h) of every placed rectangle

    @property
    def limit(self):
        return self.size // self.scale

    def place(self, w, h):
        """Top-left for a w x h rectangle (padding included), or None when it does not fit."""
        for shelf in self.shelves:
            if h <= shelf.h and shelf.x + w <= self.limit:
                return self._take(shelf, w, h)
        top = self.shelves[-1].y + self.shelves[-1].h if self.shelves else self.margin
        if top + h <= self.limit and self.margin + w <= self.limit:
            self.shelves.append(Shelf(top, h, self.margin))
            return self._take(self.shelves[-1], w, h)
        return None

    def _take(self, shelf, w, h):
        pos = (shelf.x, shelf.y)
        shelf.x += w
        self.used_w = max(self.used_w, shelf.x)
        self.used_h = max(self.used_h, shelf.y + h)
        self.taken.append((pos[0], pos[1], w, h))
        return pos

    def fill(self, w, h):
        """Top-left of a free w x h rectangle inside what the page already spans (so its size, and
        every texture coordinate on it, stays), topmost then leftmost; None when there is none."""
        if w > self.used_w - self.margin or h > self.used_h - self.margin:
            return None
        busy = np.zeros((self.used_h, self.used_w), dtype=np.int32)
        busy[:self.margin, :] = 1
        busy[:, :self.margin] = 1
        for x, y, tw, th in self.taken:
            busy[y:y + th, x:x + tw] = 1
        sums = np.zeros((self.used_h + 1, self.used_w + 1), dtype=np.int64)
        sums[1:, 1:] = busy.cumsum(0).cumsum(1)
        inside = sums[h:, w:] - sums[:-h, w:] - sums[h:, :-w] + sums[:-h, :-w]
        free = np.argwhere(inside == 0)
        if not len(free):
            return None
        y, x = (int(v) for v in free[0])
        self.taken.append((x, y, w, h))
        return x, y


def _full(item):
    key, group, w, h, *rest = item
    return key, group, w, h, rest[0] if rest else "", rest[1] if len(rest) > 1 else 1, bool(rest[2:] and rest[2])


def pack(items):
    """items: (key, group, w, h[, cluster[, scale[, last]]]). Returns ({key: (page index, x, y)}, [Page]),
    x and y in drawn pixels. An item of scale k must be a whole number of k x k blocks; it lands at a
    multiple of k on a page of scale k, a stored texel of padding (at least PADDING drawn pixels) around it.

    By group, cluster and scale, then tallest first, then widest, then by key, so the same items always
    land in the same places. Items marked last come after the rest of their set and go, where they
    fit, into room the set's pages already span: adding them moves nothing the set held before, nor
    changes a page's size.
    """
    items = [_full(it) for it in items]
    order = sorted(items, key=lambda it: (it[1], it[4], -it[5], it[6], -it[3], -it[2], it[0]))
    pages, placed = [], {}
    def set_of(it):
        return it[1], it[4], it[5]  # group, cluster, scale
    start = 0
    while start < len(order):
        end = start
        while end < len(order) and set_of(order[end]) == set_of(order[start]):
            end += 1
        group, cluster, k = set_of(order[start])
        run = order[start:end]
        got = _pack_set(run, group, cluster, k, PAGE_SIZE)
        if len(got[1]) > 1 and k > 1:
            wide = _pack_set(run, group, cluster, k, SCALED_PAGE_SIZE)
            if len(wide[1]) < len(got[1]):
                got = wide
        for key, (index, x, y) in got[0].items():
            placed[key] = (len(pages) + index, x, y)
        pages += got[1]
        start = end
    return placed, pages


def _pack_set(run, group, cluster, k, size):
    """One group, cluster and scale class onto pages of at most size drawn pixels a side."""
    pages, placed = [], {}
    for key, _, w, h, _, _, last in run:
        if w % k or h % k:
            raise ArtError(f"{key}: {w}x{h} is not a whole number of {k}x{k} blocks")
        pad = -(-PADDING // k)
        pw, ph = w // k + pad, h // k + pad
        if pad + pw > size // k or pad + ph > size // k:
            raise ArtError(f"{key}: {w}x{h} does not fit on a {size} page")
        ways = (Page.fill, Page.place) if last else (Page.place,)
        for index, pos in ((i, way(page, pw, ph)) for way in ways for i, page in enumerate(pages)):
            if pos:
                placed[key] = (index, pos[0] * k, pos[1] * k)
                break
        else:
            pages.append(Page(group, [], cluster, scale=k, size=size, margin=pad))
            pos = pages[-1].place(pw, ph)
            placed[key] = (len(pages) - 1, pos[0] * k, pos[1] * k)
    return placed, pages


def page_extent(page):
    """Drawn page size: the next power of two wide, and as tall as what was placed (rounded up to a
    multiple of 64), so a page that holds little takes little memory. Both divide by the page's
    scale (at most 64), which gives the stored size."""
    k, most = page.scale, page.size

    def pow2(n):
        p = 64
        while p < n:
            p *= 2
        return min(p, most)
    return pow2(page.used_w * k), min(most, max(64, (page.used_h * k + 63) // 64 * 64))
