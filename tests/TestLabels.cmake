# The tests' labels, for a quick local loop (README: "Running part of the suite"):
#   e2e     the game end to end: the real binary started (tests/e2e and the scripts that run it)
#   window  needs a display (run-tests and land provide a virtual one; alone they skip or fail)
#   slow    over ~10 s in a release build here, over ~20 s under the sanitizers or on 2 cores
# Read by tests/CMakeLists.txt for its script tests and by CTest for every binary's cases (in
# CTest's own script mode, with its old policies: no IN_LIST).

# Each list names tests: "Suite.Case" (with its parameters: "Prefix/Suite.Case/Param"), "Suite"
# (all its cases, under any prefix) or a script test's name. A name that no test carries is an
# error (the TestLabelsNameRealTests test): a renamed case would lose its labels unseen.
set(SKY_E2E_TESTS InstalledGameRuns NavMeshCacheIsShipped monkey_short monkey_kept_seeds)
set(SKY_WINDOW_TESTS
    BackKeyAdTest PauseKeys PauseWhenAway OpeningSkipInAWindow BackFromScreen BackInMainMenu
    BackKey WindowRenderTest AutomaticQualityTest GlProgramTest WindowIconTest WindowedOptionsTest
    WindowedTestAdsTest WindowedDriverTest SampleCountsTest.EveryOfferedCountIsMadeAsAsked
    monkey_short)
set(SKY_SLOW_TESTS
    PauseWhenAway.EachWayOfGoingAwayPausesUntilThePlayerResumes
    OpeningSkip.ATapOrAKeyEndsTheOpeningAsWaitingWould
    TouchWinsTest.WonByFingersAlone
    PauseKeys.EachPauseControlPausesAndEachResumeControlResumes
    AutomaticQualityTest.IsMeasuredAgainAfterAMinuteOfPlay
    BackKeyAdTest.ClosesTheStartUpAdAndTheMenuDoesNotAskToLeave
    PresidentsDriveTest.TheTimeRunningOutOnTheDriveLosesTheLevel
    IconsAreGenerated
    SourcesAreFormatted
    monkey_short
    monkey_kept_seeds)
# Every case of these binaries is end to end.
set(SKY_E2E_BINARIES "^test_e2e$")

# The pattern of a whole test name that one of `names` gives, into `out`.
function(sky_names_pattern names out)
  string(REPLACE "." "\\." alternatives "${names}")
  string(REPLACE ";" "|" alternatives "${alternatives}")
  set(${out} "^([^/]+/)?(${alternatives})([./].*)?$" PARENT_SCOPE)
endfunction()
sky_names_pattern("${SKY_E2E_TESTS}" SKY_E2E_PATTERN)
sky_names_pattern("${SKY_WINDOW_TESTS}" SKY_WINDOW_PATTERN)
sky_names_pattern("${SKY_SLOW_TESTS}" SKY_SLOW_PATTERN)

# The labels of `test`, a case of `binary` ("" for a script test), into `out`.
function(sky_test_labels test binary out)
  set(labels "")
  if(binary MATCHES "${SKY_E2E_BINARIES}" OR test MATCHES "${SKY_E2E_PATTERN}")
    list(APPEND labels e2e)
  endif()
  if(test MATCHES "${SKY_WINDOW_PATTERN}")
    list(APPEND labels window)
  endif()
  if(test MATCHES "${SKY_SLOW_PATTERN}")
    list(APPEND labels slow)
  endif()
  set(${out} "${labels}" PARENT_SCOPE)
endfunction()

# In CTest: labels every case listed by gtest_discover_tests for `binaries` (<binary>_TESTS).
function(sky_label_discovered_cases binaries)
  foreach(binary ${binaries})
    foreach(test IN LISTS ${binary}_TESTS)
      sky_test_labels("${test}" ${binary} labels)
      if(labels)
        set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
      endif()
    endforeach()
  endforeach()
endfunction()
