"""The factory, the third act: its first rounds on side A (legend in round_rooms.py).

'#' is the factory's painted steel floor (yellow safety edge), '%' its soot-dark brick, '=' steel
grating. The factory's own characters become placed objects before the generator sees the layout:

    >  <   a conveyor belt set into the floor, running right / left (one object per run)
    }  {   a one-way conveyor belt running right / left
    c  p   on/off blocks of state 1 (cyan) / state 2 (purple), one object per run
    x      the on/off switch block: bump it from below to move the state on
    s      a spring standing on the cell below

Belts are labelled conveyor_1, conveyor_2, ... in reading order (left to right, top to bottom) and
springs launch_1, ... the same way, so the room-settings table gives them their speeds and launch
heights. These rooms cycle the on/off state between 1 and 2 (cyan and purple): state 0 never comes.

A room's "deco" is a second picture the size of the layout, drawn behind everything from the
factory's decoration set (assets/art/tiles/deco_factory.py):

    -  |   steam pipe across / down        r 7 L J   pipe bends (like the corners they look like)
    v      valve on a pipe across          g         pressure gauge
    z      hazard stripes (a run)          k o       crate, oil drum
    :      chain, hooked at its lowest cell  l q     hanging lamp, caged wall lamp
    n c    vent, control panel             h w e     high-voltage sign, cog, lever box
    P W X  riveted plate, window, "EXIT" sign
"""

A_SONG = "bgm_factory"
ACT = "ACT III: Factory"
O, C, P, L, Y = 0, 1, 2, 3, 4
CELL = 64

# tst_factory_deco (assets/art/tiles/deco_factory.py)
DECO_TILES = {"-": 1, "|": 2, "r": 3, "7": 4, "L": 5, "J": 6, "v": 7, "g": 8, "k": 12, "o": 13, "l": 16,
              "q": 17, "n": 18, "c": 19, "h": 20, "w": 21, "e": 22, "P": 23, "W": 24, "X": 25}
STRIPES = (9, 10, 11)
CHAIN, HOOK = 14, 15


def deco_tiles(text):
    """The (column, row, tile) list of a room's deco picture: its first line is the room's top row, a
    blank line there counts (only the line break after the opening quotes is dropped)."""
    rows = (text[1:] if text.startswith("\n") else text).rstrip("\n").split("\n")
    out = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch in DECO_TILES:
                out.append((c, r, DECO_TILES[ch]))
            elif ch == "z":
                left, right = c > 0 and row[c - 1] == "z", c + 1 < len(row) and row[c + 1] == "z"
                out.append((c, r, STRIPES[1] if left and right else STRIPES[2] if left else STRIPES[0]))
            elif ch == ":":
                last = r + 1 >= len(rows) or c >= len(rows[r + 1]) or rows[r + 1][c] != ":"
                out.append((c, r, HOOK if last else CHAIN))
            elif ch != " ":
                raise SystemExit(f"deco ({c},{r}): no factory decoration is drawn as {ch!r}")
    return out


def dress(text, **spec):
    """Turns the factory characters of a layout into objects; returns the room's description."""
    rows = [list(r) for r in text.strip("\n").split("\n")]
    objects = list(spec.pop("objects", []))
    labelled = spec.pop("labelled", True)  # False: a room with no row in the settings table
    belts = springs = 0
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            ch = row[c]
            if ch in "<>{}cp":
                s = c
                while c < len(row) and row[c] == ch:
                    row[c] = " "
                    c += 1
                n = c - s
                if ch in "<>":
                    belts += 1
                    left = ch == "<"
                    # A solid belt runs the way its scale points; a leftward one reaches left of x.
                    objects.append({"kind": "conveyor", "x": (c if left else s) * CELL, "y": r * CELL,
                                    "props": {"image_xscale": float(-n if left else n)}})
                elif ch in "{}":
                    belts += 1
                    objects.append({"kind": "conveyor_semi", "c": s, "r": r,
                                    "props": {"image_xscale": float(n), "image_index": 1 if ch == "{" else 0}})
                else:
                    objects.append({"kind": "onoff_cyan" if ch == "c" else "onoff_purple", "c": s, "r": r,
                                    "props": {"image_xscale": float(n)}})
                if labelled and ch in "<>{}":
                    objects[-1]["props"]["label"] = f"conveyor_{belts}"
                continue
            if ch == "x":
                objects.append({"kind": "onoff_block", "c": c, "r": r})
                row[c] = " "
            elif ch == "s":
                springs += 1
                props = {"label": f"launch_{springs}"} if labelled else {}
                props.update(spec.get("spring_props", {}).get(springs, {}))
                objects.append({"kind": "spring", "x": c * CELL + 32, "y": (r + 1) * CELL - 1, "props": props})
                row[c] = " "
            c += 1
    spec.pop("spring_props", None)
    # A drop finds its floor in the layout, where a belt is air: nothing may drop onto a belt.
    belt_cells = set()
    for o in objects:
        if o["kind"] == "conveyor":
            n, x0 = int(o["props"]["image_xscale"]), o["x"] // CELL
            cols = range(x0, x0 + n) if n > 0 else range(x0 + n, x0)
            belt_cells |= {(c, o["y"] // CELL) for c in cols}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch.isupper() and ch not in "OCU":
                below = next((rr for rr in range(r + 1, len(rows)) if c < len(rows[rr]) and rows[rr][c] != " "
                              or (c, rr) in belt_cells), None)
                if (c, below) in belt_cells:
                    raise SystemExit(f"drop spot {ch} at ({c},{r}) is over a belt")
    spec["layout"] = "\n" + "\n".join("".join(r) for r in rows) + "\n"
    spec["objects"] = objects
    if "deco" in spec:
        spec["deco_tiles"] = deco_tiles(spec.pop("deco"))
    spec.setdefault("deco_tileset", "tst_factory_deco")
    spec.setdefault("tileset", "tst_factory")
    spec.setdefault("bg", "bg_factory")
    spec.setdefault("bgm", A_SONG)
    spec.setdefault("act", ACT)
    return spec


def on_lift(t, x, col, land_id, spd=1):
    """A ZOK tossed onto the lift platform registered under land_id: it falls at x and lands on
    the platform if the platform is under x by then, else on whatever is below."""
    return {"x": x, "y": 448, "cx": 1460, "timestamp": t, "row": 0, "ind": col, "spd": spd, "land_id": land_id}


def lift(path, *starts):
    """Platforms going round one path: (path_pos, land_id) each, labelled follower_1, ... The path
    and the start are written on the placed objects too, so the room plays the same without its
    row in the settings table."""
    return [{"kind": "movingsemi", "x": 0, "y": 0,
             "props": {"mypath": path, "path_pos": pos, "land_id": land, "label": f"follower_{n}"}}
            for n, (pos, land) in enumerate(starts, 1)]


def zone(kind, c, r, w, h, **props):
    """A marker zone over w x h cells from (c, r)."""
    return {"kind": kind, "c": c, "r": r, "props": dict(props, image_xscale=float(w), image_yscale=float(h))}


def cannon_on(path, x, y, label="cannon_1"):
    """The cannon riding a path: placed on the path's start so it does not leap there on its first
    step; the path is written on it too."""
    return {"kind": "cannon", "x": x, "y": y, "props": {"mypath": path, "label": label}}


ROUNDS = {
    # Round 15, the factory floor: two belts set into the floor run away from the pipes, so every
    # ZOK goes home against the belt (and a ZOK dropped on a belt rides it off to the wall). Over
    # each belt hangs a bridge of on/off blocks, cyan over the right belt, purple over the left;
    # the switch between them swaps which bridge is there for the hero who jumps up to skip a belt.
    "rm_round_15": dress(r"""
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#            J               #
#             x              #
#       pppp        cccc     #
#                            #
#                            #
#      D    E @F      G      #
##0~~~##>>>>####<<<<####1~~~##
##    ##################    ##
##    ##################    ##
##    ##################    ##
##############################
""", deco=r"""

-----7   l      :      l   r-
     |          :          | 
     g          :          | 
                           h 
                             
                             
                             
                             
 q                         q 
            c                
                             
      k              o      k
""", drops=[(0, "E", O, 1), (200, "F", C, 1), (400, "D", O, 1), (560, "G", C, 1), (720, "J", O, 2),
            (860, "F", C, 2), (1000, "E", C, 2), (1140, "J", O, 2), (1280, "G", O, 2)]),

    # Round 16, the press: the cyan pipe stands on a brick press-house, too high for any jump. The
    # spring by its wall throws the hero up through the grating (launch_1, 7.5 blocks); the belt
    # ahead of the spring hurries him on, the belt behind him hurries the orange ZOKs home. Bump
    # the switch and a purple stair stands in for the spring.
    "rm_round_16": dress(r"""
#                            #
#                            #
#                            #
#                            #
#                            #
#                            #
#                 K        H #
#                ===%%1~~~%%%#
#                   %%    %%%#
#               pp  %%    %%%#
#        x          %%    %%%#
#             pp    %%%%%%%%%#
#                   %%%%%%%%%#
#G    D     @E    s %%%%%%%%%#
##0~~~##<<<####>>>###%%%%%%%%#
##    ########################
##    ########################
##    ########################
##############################
""", deco=r"""

--7     l        :     l     
  |              :           
  L--v-----7     :           
           |                 
  h        |                 
           |                 
     w     |                 
           |                 
           |                 
  c        |                 
           L------7          
                  |          
""", spring_props={1: {"bounce_height": 7.5}},
        drops=[(0, "E", C, 1), (220, "D", O, 1), (420, "K", C, 1), (600, "H", O, 1), (780, "E", C, 2),
               (940, "G", O, 2), (1100, "K", C, 2), (1260, "H", C, 2)]),

    # Round 17, three colours on the line: the purple pipe sits up on the brick press by the left
    # wall. The one-way belt in front of it carries whoever jumps on into the press's wall, from
    # where one more jump reaches the top. Down on the floor the belts run away from the orange and
    # cyan pipes, and a second one-way belt overhead runs the other way.
    "rm_round_17": dress(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#     J                        #
#                              #
#                              #
#                              #
#%2~~~%                        #
#%    %                        #
#%    %{{{{      }}}}          #
#%    %                        #
#%%%%%%D@     E      F         #
#%%%%%%###0~~~##>>>>###<<<<1~~~#
#%%%%%%###    #############    #
#%%%%%%###    #############    #
#%%%%%%###    #############    #
################################
""", deco=r"""

       l      :      l     r-
              :            | 
              :            g 
       c      :              
                             
                   h         
                             
                             
                             
                             
                             
""", labelled=False, drops=[(0, "E", O, 1), (160, "F", C, 1), (320, "D", P, 1), (470, "J", O, 2), (610, "F", C, 2),
            (750, "E", P, 2), (890, "J", C, 2), (1030, "F", O, 2), (1170, "D", P, 2), (1310, "E", C, 2)]),
    # Round 18, two presses: a purple pipe up on the left press and a lime one on the right, each
    # with a spring at its foot (launch_1, launch_2) that throws the hero up beside its wall onto
    # the grating at the top. Four colours now, the two floor pipes between the springs.
    "rm_round_18": dress(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#%2~~~%=                =%3~~~%#
#%    %                  %    %#
#%    %                  %    %#
#%    %                  %    %#
#%%%%%%s@E     FG     H s%%%%%%#
#%%%%%%###0~~~####1~~~###%%%%%%#
#%%%%%%###    ####    ###%%%%%%#
#%%%%%%###    ####    ###%%%%%%#
#%%%%%%###    ####    ###%%%%%%#
################################
""", deco=r"""

          l    :    l        
               :             
  X            :          X  
                             
                             
          w          c       
                             
                             
                             
                             
                             
                             
""", spring_props={1: {"bounce_height": 5.5}, 2: {"bounce_height": 5.5}},
        drops=[(0, "E", O, 1), (160, "G", P, 1), (320, "H", L, 1), (470, "F", C, 2), (610, "H", O, 2),
               (750, "E", L, 2), (890, "F", P, 2), (1030, "G", C, 2), (1170, "E", P, 2), (1310, "H", L, 2),
               (1450, "F", O, 2)]),

    # The spring shaft: the lime pipe stands on a press-house by the right wall, its top eight
    # blocks over the floor. The spring in the nook at its foot (launch_1, 9 blocks) throws the
    # hero up through the grating beside it; the floor ends at the spring, so no walk home meets
    # it. By the left wall a two-platform lift (follower_1 and follower_2, half a turn apart) goes
    # up beside the purple pipe's press and brings its top run over to the press. Four colours.
    "rm_factory_extra1": dress(r"""
#                                #
#                                #
#                                #
#                                #
#                                #
#                                #
#                        ==%3~~~%#
#                          %    %#
#                          %    %#
#%2~~~%                    %    %#
#%    %                    %%%%%%#
#%    %                    %%%%%%#
#%    %                    %%%%%%#
#%%%%%%    D    G@E    F  s%%%%%%#
#%%%%%%#####0~~~###1~~~####%%%%%%#
#%%%%%%#####    ###    ####%%%%%%#
#%%%%%%#####    ###    ####%%%%%%#
#%%%%%%#####    ###    ####%%%%%%#
##################################
""", deco=r"""

         l      :     l        l
                :
  X             :            X
                :

            w          c




               h

""", objects=[{"kind": "movingsemi", "x": 576, "y": 832,
               "props": {"mypath": "pth_6", "path_pos": 0.0, "land_id": 0, "label": "follower_1"}},
              {"kind": "movingsemi", "x": 448, "y": 576,
               "props": {"mypath": "pth_5", "path_pos": 0.0, "land_id": 1, "label": "follower_2"}}],
        drops=[(0, "E", O, 1), (180, "G", C, 1), (360, "D", P, 1), (560, "F", L, 1), (760, "E", C, 2),
               (960, "D", L, 2), (1160, "G", P, 2), (1360, "F", O, 2), (1560, "E", L, 2), (1760, "D", C, 2),
               (1960, "G", P, 2)]),

    # Round 19, the freight lift: the room stands a storey taller than the others. Two lift
    # platforms go round beside the press-house on the right, carrying the hero up to its cyan
    # pipe and bringing down the ZOKs tossed onto them (landing ids 0 and 1); the camera holds
    # still while he works up on the press (nocam). On the floor two belts run away from the pipes
    # they lie between, and a short belt at the top of the lift hurries him on to the cyan pipe.
    "rm_round_19": dress(r"""
#                               #
#                               #
#                               #
#                               #
#                               #
#                               #
#                               #
#                               #
#                        >>1~~~%#
#                        %%    %#
#                        %%    %#
#                        %%    %#
#                        %%%%%%%#
#                        %%%%%%%#
#                        %%%%%%%#
#      D     E @         %%%%%%%#
##0~~~###>>>###2~~~##<<<#%%%%%%%#
##    #########    ##############
##    #########    ##############
##    #########    ##############
#################################
""", deco=r"""

     l      l            :   l  |
-7                       :      |
 |                       :   X  |
 |g                      :      |
 |                       :      |
 |                          h   |
 L-v-----7                      |
         |                       
      w  |                       
         |                       
    n    |                q      
         |   c                   
         |                       
k        |e                      
k    o   |  k            o       
""", objects=lift("pth_21", (0.25, 0), (0.75, 1)) + [zone("nocam", 25, 4, 7, 5, label="nocam")],
        drops=[(0, "D", O, 1), (240, "E", P, 1), (689, "D", P, 1), (1300, "E", C, 2), (1800, "D", O, 2),
               (2300, "E", O, 2)],
        # Timed to meet a platform on the lift's top run (it goes round in 250 frames).
        elements=[on_lift(439, 1440, C, 0), on_lift(1064, 1440, O, 1), on_lift(1564, 1440, P, 1),
                  on_lift(2064, 1440, P, 1)]),

    # Round 20, the cannon: a cannon and a cart go round one loop over the rail between the floor
    # pipes and the press, half a turn apart. Jump up into the cannon as it comes by on the lower
    # run and it shoots the hero up to the same height from wherever it is (target_height), over
    # the grating in front of the press that holds the cyan and lime pipes; the cart is the slow
    # way up. Four colours, and ZOKs drop up on the grating and the press too.
    "rm_round_20": dress(r"""
#                              #
#                              #
#                              #
#                              #
#                              #
#                              #
#              F         G     #
#           ========%1~~~%3~~~%#
#                   %    %    %#
#                   %    %    %#
#                   %    %    %#
#                   %%%%%%%%%%%#
#                   %%%%%%%%%%%#
#      D    E  @    %%%%%%%%%%%#
##0~~~##2~~~#######%%%%%%%%%%%%#
##    ##    ####################
##    ##    ####################
##    ##    ####################
#################################
""", deco=r"""

   l        l    :    l     l    
-7               :               
 |               :        X      
 g               :               
                                 
                                 
                                 
 q                             
        h                        
                                 
                                 
                                 
    k                            
""", objects=[cannon_on("pth_9", 1152, 720),
              {"kind": "movingsemi", "x": 832, "y": 576, "props": {"path_pos": 0.5, "label": "follower_1"}}],
        drops=[(0, "D", O, 1), (220, "F", C, 1), (440, "E", P, 1), (660, "G", L, 1), (880, "D", P, 2),
               (1100, "F", L, 2), (1320, "E", O, 2), (1540, "G", C, 2), (1760, "F", C, 2), (1980, "D", O, 2)]),
}
