# The Android build (the NDK's toolchain, run by Gradle from android/): the libraries come from
# MINIMART_ANDROID_DEPS/<ABI>/prefix (scripts/build-android-deps.sh), under the target names the desktop build
# gets from find_package, so the rest of the build is the same. The game becomes libmain.so, which SDL's
# activity loads; the assets are made on the build machine (scripts/android-assets.sh), not here.
set(MINIMART_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/build/android-deps" CACHE PATH "Folder of scripts/build-android-deps.sh")
set(_android_prefix "${MINIMART_ANDROID_DEPS}/${ANDROID_ABI}/prefix")
if(NOT EXISTS "${_android_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No Android libraries for ${ANDROID_ABI} in ${_android_prefix}: run "
                      "scripts/build-android-deps.sh (docs/android.md)")
endif()

include(cmake/CrossDeps.cmake)
minimart_cross_deps("${_android_prefix}" android)
add_library(PkgConfig::DEFLATE STATIC IMPORTED)
set_target_properties(PkgConfig::DEFLATE PROPERTIES IMPORTED_LOCATION "${_android_prefix}/lib/libdeflate.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${_android_prefix}/include")
# SDL and its companions, linked into libmain.so; the system libraries are SDL's Android backends' own.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${_android_prefix}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${_android_prefix}/lib/libSDL2_mixer.a" "${_android_prefix}/lib/libSDL2_image.a"
  "${_android_prefix}/lib/libSDL2_ttf.a" "${_android_prefix}/lib/libfreetype.a" "${_android_prefix}/lib/libSDL2.a"
  android log GLESv1_CM GLESv2 OpenSLES dl m)
