# A locale whose decimal point is a comma, compiled into the build tree by a
# CTest fixture, so that the locale tests and the fuzz replays run on a
# machine that has none. A test that uses it requires the fixture
# comma_locale and gets CONVAL_COMMA_LOCALES as its LOCPATH.
include_guard(GLOBAL)
set(CONVAL_COMMA_LOCALES ${PROJECT_BINARY_DIR}/locales)
add_test(NAME comma_locale_setup
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/make_comma_locale.sh ${CONVAL_COMMA_LOCALES})
set_tests_properties(comma_locale_setup PROPERTIES FIXTURES_SETUP comma_locale)
