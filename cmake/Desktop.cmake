# The desktop app around the binary: its icon (made from the game's own art), the launcher entry, the
# AppStream metainfo, install rules and a Debian package (`make package`).
#
# Installed layout, under CMAKE_INSTALL_PREFIX:
#   bin/minimart                                   the game; finds its data at ../share/minimart
#   share/minimart/{assets,scenes}                 what the build puts beside the binary
#   share/applications/org.minimart.game.desktop   the launcher entry
#   share/metainfo/org.minimart.game.metainfo.xml  for software centres
#   share/icons/hicolor/NxN/apps/org.minimart.game.png
include(GNUInstallDirs)

set(MINIMART_APP_ID "${MINIMART_STORE_ID}")
set(_mm_icon_dir "${CMAKE_BINARY_DIR}/icons")
set(_mm_icon_svg "${_mm_icon_dir}/${MINIMART_APP_ID}.svg")
set(_mm_icon_maker "${CMAKE_SOURCE_DIR}/assets/icon/make_icon.py")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT "${_mm_icon_svg}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_mm_icon_dir}"
  COMMAND Python3::Interpreter "${_mm_icon_maker}" "${CMAKE_SOURCE_DIR}/assets/art" "${_mm_icon_svg}"
  DEPENDS "${_mm_icon_maker}" "${CMAKE_SOURCE_DIR}/assets/art/shop/trolley.svg"
          "${CMAKE_SOURCE_DIR}/assets/art/goods/apple.svg" "${CMAKE_SOURCE_DIR}/assets/art/goods/banana.svg"
          "${CMAKE_SOURCE_DIR}/assets/art/goods/carrot.svg"
  COMMENT "Making the app icon"
  VERBATIM)

# The hicolor theme's sizes; 512 also serves the web page and the stores.
set(MINIMART_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_mm_icon_pngs)
foreach(size IN LISTS MINIMART_ICON_SIZES)
  set(png "${_mm_icon_dir}/hicolor/${size}x${size}/apps/${MINIMART_APP_ID}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_mm_icon_dir}/hicolor/${size}x${size}/apps"
    COMMAND "${MINIMART_RSVG_CONVERT}" -w ${size} -h ${size} --format png -o "${png}.tmp" "${_mm_icon_svg}"
    COMMAND "${MINIMART_OPTIPNG}" -quiet -o2 -strip all "${png}.tmp"
    COMMAND "${CMAKE_COMMAND}" -E rename "${png}.tmp" "${png}"
    DEPENDS "${_mm_icon_svg}"
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND _mm_icon_pngs "${png}")
endforeach()
# The window's own icon, read at start from the assets.
set(_mm_window_icon "${MINIMART_ASSET_OUT}/icon.png")
add_custom_command(
  OUTPUT "${_mm_window_icon}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${_mm_icon_dir}/hicolor/128x128/apps/${MINIMART_APP_ID}.png" "${_mm_window_icon}"
  DEPENDS "${_mm_icon_dir}/hicolor/128x128/apps/${MINIMART_APP_ID}.png"
  VERBATIM)
add_custom_target(minimart_icons ALL DEPENDS ${_mm_icon_pngs} "${_mm_window_icon}")

if(EMSCRIPTEN)
  return()
endif()

set(_mm_metainfo "${CMAKE_BINARY_DIR}/${MINIMART_APP_ID}.metainfo.xml")
configure_file("${CMAKE_SOURCE_DIR}/dist/linux/${MINIMART_APP_ID}.metainfo.xml" "${_mm_metainfo}" @ONLY)

install(TARGETS minimart RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${MINIMART_ASSET_OUT}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/minimart/assets")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/scenes/" DESTINATION "${CMAKE_INSTALL_DATADIR}/minimart/scenes")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${MINIMART_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_mm_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${_mm_icon_dir}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# `make package`: a .deb whose dependencies dpkg-shlibdeps reads off the binary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minimart)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Minimart developers <minimart@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A supermarket game for children")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk the customer along the shelves, drag each listed good into the trolley, then price, bag and pay at the checkout.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is opened at run time when the sound device opens (no link, so shlibdeps can't see it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
