"""The two heroes' source colours: column 0 of their palette sprites, shared by every picture of them."""
from artkit import rgb
from _rig import Look

RIVOLD = Look(hair=rgb("5a3424"), hair_dark=rgb("3b2019"), skin=rgb("f0b088"), skin_dark=rgb("c98463"),
              shirt=rgb("d8402e"), shirt_dark=rgb("9c2a24"), pants=rgb("2f55b0"), pants_dark=rgb("213a7c"),
              shoes=rgb("f2f0e6"), gloves=rgb("f7d24a"), hat=rgb("ffc21c"), hat_dark=rgb("c98a10"),
              eye=rgb("ffffff"), goggles=rgb("5c6470"), lens=rgb("7fe0ff"), style="hardhat")
DURODOD = Look(hair=rgb("e0508e"), hair_dark=rgb("a33068"), skin=rgb("c8875c"), skin_dark=rgb("9a5f3e"),
               shirt=rgb("38a85a"), shirt_dark=rgb("24743c"), pants=rgb("51407a"), pants_dark=rgb("362a56"),
               shoes=rgb("d83838"), gloves=rgb("f4f4f4"), hat=rgb("ffd84a"), hat_dark=rgb("c9a020"),
               eye=rgb("ffffff"), goggles=rgb("5c6470"), lens=rgb("ffa0f0"), style="ponytail")
