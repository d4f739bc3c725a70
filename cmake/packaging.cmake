# A tarball: "cmake --workflow --preset package" makes a .tar.gz of the
# program, the library, its headers, CMake package, pkg-config file, manual
# pages, licence and changelog, built for /usr. The Debian packages come
# from debian/ ("dpkg-buildpackage -us -uc -b"), which installs the
# licence and changelog its own way (debian/not-installed).
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
install(FILES LICENSE DESTINATION ${doc_dir} RENAME copyright)
add_custom_command(OUTPUT changelog.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/CHANGELOG.md > changelog.gz VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "boiling temperature of water at a boiler's gage pressure")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)

include(CPack)
