#!/usr/bin/env bash
# Fuzzes the MS-NRBF reader, seeded with the golden files.
set -euo pipefail
cd "$(dirname "$0")/../.."

corpus=build-fuzz/nrbf-corpus
mkdir -p "$corpus"
cp tests/data/nrbf/*/*.dat "$corpus/"
.ci/fuzz.sh nrbf_fuzz nrbf "${FUZZ_SECONDS:-60}" 65536 "$corpus"
