# Sourced: room_side ROOM prints the side a shipped round plays on ("a" or "b"), as the content
# tests tell side B's rooms by name.
room_side() {
  case "$1" in
    rm_round_b*|rm_bonus_b*|rm_outskirts_b*|rm_mall_extrab*|rm_factory_extrab*|*_b) echo b;;
    *) echo a;;
  esac
}
