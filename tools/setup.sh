#!/usr/bin/env bash
# Installs what is missing, builds a release, lays out the plug-in folder
# build/Quorin/ (Quorin.so with its data beside it) and renders a short demo
# through the command-line host to build/demo.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash tools/install-dependencies.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORIN_BUILD_TESTS=OFF -DQUORIN_BUILD_BENCH=OFF
cmake --build build/release -j "${QUORIN_JOBS:-$(nproc)}"

built=build/release/Quorin
if [ ! -f "$built/Quorin.so" ]; then
  echo "setup: the build gave no $built/Quorin.so" >&2
  exit 1
fi

# The plug-in finds its data next to its own file, so the folder travels whole.
rm -rf build/Quorin
mkdir -p build/Quorin
cp -a "$built/." build/Quorin/
for folder in Presets Appearance Bursts Fonts "Docs+PNGs"; do
  if [ -d "data/$folder" ] && [ ! -e "build/Quorin/$folder" ]; then
    cp -a "data/$folder" build/Quorin/
  fi
done

# A short phrase, then a chord; parameter 25 below 0.5 plays the first preset
# polyphonically, so the chord sounds as four notes.
build/release/tools/vsthost build/Quorin/Quorin.so --rate 44100 --block 256 --tail 2 --param 25=0 \
  --note 60,100,0.0,0.4 --note 64,100,0.5,0.4 --note 67,100,1.0,0.4 --note 72,110,1.5,0.6 \
  --note 48,90,2.25,1.5 --note 60,90,2.25,1.5 --note 64,90,2.25,1.5 --note 67,90,2.25,1.5 \
  --out build/demo.wav

echo
echo "Plug-in folder: $root/build/Quorin (copy it into ~/.vst for a host)"
echo "Demo:           $root/build/demo.wav"
