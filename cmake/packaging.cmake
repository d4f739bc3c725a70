# Packages: "cmake --workflow --preset package" makes a .deb and a .tar.gz
# of the program, the library, its headers, CMake package, pkg-config file,
# manual pages and licence, built for /usr.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
install(FILES LICENSE DESTINATION ${doc_dir} RENAME copyright)

# A native package's changelog, in Debian's format, from this release.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(maintainer "boilertemp developers <boilertemp@packages.invalid>")
file(WRITE ${CMAKE_BINARY_DIR}/changelog
  "${PROJECT_NAME} (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${PROJECT_VERSION}; see CHANGELOG.md in the sources.\n\n"
  " -- ${maintainer}  ${changelog_date}\n")
add_custom_command(OUTPUT changelog.gz
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/changelog > changelog.gz VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "boiling temperature of water at a boiler's gage pressure")
set(CPACK_PACKAGE_DESCRIPTION "boilertemp asks for a boiler's gage pressure in psi and prints the
temperature at which water boils under it, in degC and degF, from the
Clausius-Clapeyron relation. It comes with conval, the console value
library it stands on, for C++ and C programs.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program needs the package's own library, which dpkg-shlibdeps finds
# in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/conval)
# The shared library: other packages' dpkg-shlibdeps learn from the shlibs
# file which package it comes in, and the ldconfig trigger updates the
# loader's cache when it is installed or removed.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
file(WRITE ${CMAKE_BINARY_DIR}/debian-control/triggers "activate-noawait ldconfig\n")
if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian-control/triggers)
endif()

include(CPack)
