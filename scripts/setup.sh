#!/usr/bin/env bash
# Installs what the build needs, once: Debian packages (apt-get when root, otherwise the
# exact command to run), the npm icon packages, and the pictures rendered from them
# (scripts/icons.py). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

want_desktop=1
want_fuzz=0
want_lint=0
for arg in "$@"; do
  case "$arg" in
    --headless-only) want_desktop=0 ;;
    --fuzz) want_fuzz=1 ;; # clang with libFuzzer, for scripts/fuzz.sh
    --lint) want_lint=1 ;; # clang-format and clang-tidy, for scripts/lint.sh
  esac
done

pkgs=(build-essential cmake ninja-build pkg-config ccache libsqlite3-dev nlohmann-json3-dev libglm-dev
      libgtest-dev googletest libbenchmark-dev)
if [ "$want_desktop" = 1 ]; then
  pkgs+=(libsdl2-dev libsdl2-ttf-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core xvfb xauth
         libgl1-mesa-dri webp librsvg2-bin python3)
  # Node.js may come from outside Debian; only ask apt for it when npm is not on PATH.
  command -v npm >/dev/null 2>&1 || pkgs+=(nodejs npm)
fi

if [ "$want_fuzz" = 1 ]; then pkgs+=(clang); fi
if [ "$want_lint" = 1 ]; then pkgs+=(clang-format clang-tidy); fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null || {
      apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
  else
    echo "setup: these Debian packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

if [ "$want_desktop" = 1 ] && [ -f package.json ]; then
  for pkg in emoji-datasource-twitter @lobehub/fluent-emoji-3d @iconify-json/game-icons; do
    if [ ! -d "node_modules/$pkg" ]; then
      echo "setup: installing the icon packages (npm)"
      npm install --no-audit --no-fund --silent >/dev/null 2>&1 ||
        echo "setup: npm install failed; icons fall back to drawn shapes" >&2
      break
    fi
  done
  # The sharp pictures: 3D emoji and steel weapons at the size they are drawn.
  python3 scripts/icons.py || echo "setup: the pictures were not rendered; the 64 px icons are drawn" >&2
fi
