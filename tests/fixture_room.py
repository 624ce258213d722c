"""A Tiled room for the fixture-room scripts: a flat colour, optional city tiles, placed objects
with their settings, and the round's usual layers."""


class Room:
    # Empty layers after the instances, for what the round makes at run time.
    EMPTY_LAYERS = ("Instances_Over", "Particles_Behind", "Particles_Over", "GUI", "Transition")

    def __init__(self, w_tiles, h_tiles, colour="#ff304058"):
        self.w, self.h = w_tiles, h_tiles
        self.objects = []
        self.colour = colour
        self.tiles = None  # tile indices + 1 of the city set, row by row

    def add(self, kind, x, y, **props):
        o = {"id": len(self.objects) + 1, "type": kind, "x": x, "y": y, "properties": []}
        for k, v in props.items():
            t = "bool" if isinstance(v, bool) else ("int" if isinstance(v, int) else
                                                     ("float" if isinstance(v, float) else "string"))
            o["properties"].append({"name": k, "type": t, "value": v})
        self.objects.append(o)
        return self

    def block(self, kind, x, y, w_tiles, h_tiles):
        return self.add(kind, x, y, image_xscale=float(w_tiles), image_yscale=float(h_tiles))

    def json(self):
        layers = [{"type": "imagelayer", "name": "Background",
                   "properties": [{"name": "colour", "type": "color", "value": self.colour}]},
                  {"type": "objectgroup", "name": "Instances", "objects": self.objects}]
        tilesets = []
        if self.tiles:
            layers.insert(1, {"type": "tilelayer", "name": "Tiles_1", "visible": True, "width": self.w,
                              "height": self.h, "data": self.tiles,
                              "properties": [{"name": "tileset", "type": "string", "value": "tst_city"}]})
            tilesets = [{"firstgid": 1, "name": "tst_city"}]
        for name in self.EMPTY_LAYERS:
            layers.append({"type": "objectgroup", "name": name, "objects": []})
        return {"type": "map", "orientation": "orthogonal", "renderorder": "right-down", "width": self.w,
                "height": self.h, "tilewidth": 64, "tileheight": 64, "properties": [], "tilesets": tilesets,
                "layers": layers}

