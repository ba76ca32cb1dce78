# Installed data beside the programs (pictures, desktop entries, icons, documentation) and
# the packages CPack makes of the install tree: a .deb on Debian-like systems and a .zip.
#
# Layout under the prefix:
#   bin/                                  Zobrin, SetZobrin, Vantor
#   lib/survey-tools/                     Zobrin's window module
#   share/survey-tools/                   Zobrin.ini and Vantor.ini, the templates a program
#                                         copies into the user's settings folder when it
#                                         finds no settings file
#   share/survey-tools/pictures/          the programs' pictures
#   share/applications/                   desktop entries (Linux)
#   share/mime/packages/                  the type of PfOX point files (.Xyz) (Linux)
#   share/icons/hicolor/scalable/apps/    their icons (Linux)
#   share/doc/survey-tools/               README.md

set(SURVEY_PACKAGE_NAME survey-tools)
set(SURVEY_PACKAGE_MAINTAINER
    "Survey tools maintainers <maintainers@users.noreply.c-seed-785c7cb3.example>"
    CACHE STRING "Maintainer named in the packages")

if(SURVEY_BUILD_UI)
  set(pictures ${PROJECT_SOURCE_DIR}/src/common/ui/pictures)
  install(DIRECTORY ${pictures}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${SURVEY_PACKAGE_NAME}/pictures
          FILES_MATCHING PATTERN "*.svg" PATTERN "*.png")
  if(UNIX AND NOT APPLE)
    install(FILES packaging/zobrin.desktop packaging/setzobrin.desktop packaging/vantor.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The point file type the desktop entries open; the system's MIME and desktop
    # databases are rebuilt by their own packages' triggers when the package installs.
    install(FILES packaging/survey-tools.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${pictures}/kestrano_icon.svg DESTINATION ${icons} RENAME kestrano.svg)
    install(FILES ${pictures}/meridol_icon.svg DESTINATION ${icons} RENAME meridol.svg)
  endif()
endif()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SURVEY_PACKAGE_NAME} OPTIONAL)

# Packages, only from the programs' own build (not when it is part of another project).
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_PACKAGE_NAME ${SURVEY_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Survey tools")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SURVEY_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Survey point data converters for PfOX and JW-CAD (Zobrin, SetZobrin, Vantor)")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantor (Meridol) converts a field CSV of survey points into a PfOX point file (.Xyz) and \
a point file back into a CSV. Zobrin (Kestrano) converts a point file into the text that \
P_UtilW imports into JW-CAD, wrapping polyline runs in SOL and EOL lines; SetZobrin edits its \
settings. Each reads its settings file (Zobrin.ini, Vantor.ini) from the working folder, \
else from beside the program, else from the user's settings folder \
(~/.config/survey-tools); on the first start the program copies the template from \
/usr/share/survey-tools there itself. Point files (.Xyz) and CSV files open from the \
file manager.")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR ZIP)
find_program(SURVEY_DPKG_DEB dpkg-deb)
if(UNIX AND NOT APPLE AND SURVEY_DPKG_DEB)
  list(PREPEND CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SURVEY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies computed from the shared libraries the programs and their window modules
# link, when the tool is there.
find_program(SURVEY_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SURVEY_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# The .deb installs under /usr (CPack's default for it); the .zip holds the install tree
# in one top folder.
include(CPack)
