"""The art builder: text sources in assets/art -> texture pages, sprites.json, contact sheets."""
