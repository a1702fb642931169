#!/usr/bin/env bash
# Takes the menu screenshots in docs/screenshots/ from the real game in a window
# (under Xvfb when there is no display):  scripts/menu_screenshots.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

send() { echo "$1"; sleep "${2:-0.6}"; }
shot() { send "{\"cmd\":\"screenshot\",\"file\":\"$1.png\"}" 0.8; }
load() { send "{\"cmd\":\"load\",\"scene\":\"$1\"}" 2.5; }
click() { send "{\"cmd\":\"click\",\"path\":\"$1\"}" "${2:-0.8}"; }
press() {
  send "{\"cmd\":\"input\",\"button\":\"$1\",\"down\":true}" 0.2
  send "{\"cmd\":\"input\",\"button\":\"$1\",\"down\":false}" 0.4
}

script() {
  sleep 3
  shot menu_main
  press MenuDown; press MenuDown; shot menu_focus
  click Canvas/Exit; shot menu_exit; click Panels/Exit/Card/No
  click Canvas/SoundButton; shot menu_sound; click Panels/Sound/Card/Done
  send '{"cmd":"setsetting","key":"unlockedLevels","value":4}' 0.2
  load LevelSelection; shot menu_levels
  click Canvas/Levels/Level6; shot menu_level_locked; click Panels/LevelLocked/Card/Ok
  click Canvas/Levels/Level1 0.5; shot menu_loading
  load CharacterSelection; shot menu_heroes
  click Canvas/Next 1.2; shot menu_hero_locked
  click Canvas/Unlock; shot menu_hero_unlock
  send '{"cmd":"setglobal","field":"activeCharacter","value":1}' 0.2
  load VehicleSelection; shot menu_vehicles_saloon
  click Canvas/Next 1.5; shot menu_vehicles_oziza
  load Selection; shot menu_garage
  send '{"cmd":"quit"}'
}

run=(build/release/skyguard --automation --scene MainMenu --data-dir "$data")
if [[ -z "${DISPLAY:-}" ]]; then run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"); fi
script | "${run[@]}" 2>/dev/null | grep -c '"path"' | xargs echo "screenshots taken:"
cp "$data"/screenshots/menu_*.png docs/screenshots/
