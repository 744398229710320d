#!/usr/bin/env bash
# What this machine can check of the Android project without the SDK or the NDK: the manifest is well formed
# and asks for what docs/android.md says (landscape, full screen, the ads SDK's permissions and no more), the
# Gradle files parse as Groovy, and the activity loads the one native library the build makes. (The Android
# C++ files are compiled by every desktop build: the minimart_android_check target.)
#   check_android.sh SOURCE_DIR
set -euo pipefail
src=$1
android=$src/android
fail() { echo "android: $*" >&2; exit 1; }
manifest=$android/app/src/main/AndroidManifest.xml

xmllint --noout "$manifest" || fail "the manifest is not well-formed XML"
python3 - "$manifest" <<'PY' || fail "the manifest is not as docs/android.md describes"
import sys
import xml.etree.ElementTree as ET
A = "{http://schemas.android.com/apk/res/android}"
T = "{http://schemas.android.com/tools}"
root = ET.parse(sys.argv[1]).getroot()
asked = {p.get(A + "name") for p in root.iter("uses-permission") if p.get(T + "node") != "remove"}
allowed = {"android.permission.INTERNET", "android.permission.ACCESS_NETWORK_STATE"}
problems = [f"asks for {p}" for p in sorted(asked - allowed)]
removed = {p.get(A + "name") for p in root.iter("uses-permission") if p.get(T + "node") == "remove"}
if "com.google.android.gms.permission.AD_ID" not in removed:
    problems.append("does not take out the advertising-id permission")
app = root.find("application")
if app is None or "Fullscreen" not in (app.get(A + "theme") or ""):
    problems.append("the application is not full screen")
acts = list(root.iter("activity"))
if len(acts) != 1 or acts[0].get(A + "name") != ".MinimartActivity":
    problems.append("the one activity is not .MinimartActivity")
elif acts[0].get(A + "screenOrientation") != "sensorLandscape":
    problems.append("the activity is not landscape")
launch = [c.get(A + "name") for a in acts for c in a.iter("category")]
if "android.intent.category.LAUNCHER" not in launch:
    problems.append("nothing starts from the launcher")
for p in problems:
    print("android: the manifest " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# Groovy's own parser; Gradle would report the same syntax errors first.
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/default-java}
for f in settings.gradle build.gradle app/build.gradle; do
  groovy -e 'new GroovyShell().parse(new File(args[0]))' "$android/$f" >/dev/null 2>"${TMPDIR:-/tmp}/gradle-parse.txt" ||
    fail "$f does not parse: $(head -5 "${TMPDIR:-/tmp}/gradle-parse.txt")"
done
grep -q "path \"\${repo}/CMakeLists.txt\"" "$android/app/build.gradle" || fail "Gradle does not build the game's CMakeLists.txt"

activity=$android/app/src/main/java/org/minimart/game/MinimartActivity.java
grep -q 'extends SDLActivity' "$activity" || fail "the activity is not SDL's"
# The game and SDL are one static libmain.so: SDL's default list would look for a libSDL2.so.
sed -n '/getLibraries()/,/}/p' "$activity" | grep -q 'return new String\[\] {"main"};' ||
  fail "the activity's getLibraries() does not load just \"main\""
echo "android: manifest, Gradle files and activity as documented"
