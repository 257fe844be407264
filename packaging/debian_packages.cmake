# The Debian packages, one a component of the installation (cpack; scripts/package makes them as
# Debian's own tools check them):
#   ardix-cli      the command-line program, its man page, completion and guide: no window system
#   ardix          the window program, its desktop entry, icons, metadata, file type, guide and
#                  catalogues
#   python3-ardix  the Python module, for the python3 it was built with
# The debug symbols of each go to a -dbgsym package beside it.

set(ARDIX_PACKAGE_CONTACT "Ardix developers <maintainers@ardix.invalid>" CACHE STRING
    "Maintainer named in the Debian packages and their changelogs: a name and an address")

# Every package carries the licence as a machine-readable copyright file and the changelog that
# NEWS.md makes, as a native Debian package has them.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS.md -DPACKAGE=ardix "-DMAINTAINER=${ARDIX_PACKAGE_CONTACT}"
          -DOUTPUT=${changelog} -P ${CMAKE_CURRENT_SOURCE_DIR}/changelog.cmake
  COMMAND gzip --best --no-name --force ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md ${CMAKE_CURRENT_SOURCE_DIR}/changelog.cmake
  COMMENT "Writing the package changelog from NEWS.md"
  VERBATIM)
add_custom_target(ardix_changelog ALL DEPENDS ${changelog}.gz)

set(ARDIX_PACKAGES ardix-cli ardix python3-ardix)
set(ARDIX_PACKAGE_COMPONENTS cli gui python)
foreach(package component IN ZIP_LISTS ARDIX_PACKAGES ARDIX_PACKAGE_COMPONENTS)
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
  install(FILES copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  # Lintian's findings that are the program's design, each with its reason.
  set(overrides ${CMAKE_CURRENT_SOURCE_DIR}/lintian/${package})
  if(EXISTS ${overrides})
    install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ardix)
set(CPACK_PACKAGE_VENDOR "Ardix developers")
set(CPACK_PACKAGE_CONTACT ${ARDIX_PACKAGE_CONTACT})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${ARDIX_PACKAGE_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE ardix)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The debug information goes to the -dbgsym packages, and the packages' files are stripped of it.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/mend_debug_packages.cmake)

# Descriptions: a summary line, then lines of at most 80 characters, as Debian's tools read them;
# an empty line parts paragraphs.
string(CONCAT about_ardix
  "Ardix describes one building typology with version 2.0 of the QOR Building\n"
  "Taxonomy, builds its taxonomy string and writes one-page PDF reports.\n"
  "\n")
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
  "describe building typologies with the QOR Building Taxonomy (command line)\n" ${about_ardix}
  "This package holds ardix-cli, which checks, decodes and explains taxonomy\n"
  "strings, runs description scripts and writes reports and summaries for whole\n"
  "inventories, without a window system.")
string(CONCAT CPACK_DEBIAN_GUI_DESCRIPTION
  "describe a building typology with the QOR Building Taxonomy\n" ${about_ardix}
  "This package holds the window program, in which the typology's attributes are\n"
  "picked from dependent lists while the taxonomy string builds itself.")
string(CONCAT CPACK_DEBIAN_PYTHON_DESCRIPTION
  "QOR Building Taxonomy strings and reports from Python\n" ${about_ardix}
  "This package holds the Python module ardix, which checks, decodes and\n"
  "tabulates taxonomy strings, with pandas tables and Dask partitions, and\n"
  "writes reports.")

# The fonts are those reports embed for texts beyond Windows-1252: Liberation Sans for Latin,
# WenQuanYi Micro Hei for Chinese, Japanese and Korean, DejaVu and Noto for the other scripts.
set(report_fonts "fonts-liberation2, fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk, fonts-wqy-microhei")
set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS ${report_fonts})
# xdg-open opens the reports and the glossary; Carlito and Wine's Tahoma are the window's fonts;
# Qt's catalogues translate the buttons of its dialogs in the window's languages.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS
    "ardix-cli, xdg-utils, fonts-crosextra-carlito, fonts-wine, ${report_fonts}, qt6-translations-l10n")
# The module is built for one python3, whose version the extension's name bears.
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
math(EXPR next_minor "${Python_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), python3 (<< ${Python_VERSION_MAJOR}.${next_minor})")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-pandas, python3-dask")
include(CPack)
