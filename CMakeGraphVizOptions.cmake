# What cmake --graphviz draws for make docs: our own targets and their links.
# The libraries from outside would bring this machine's paths, GoogleTest's
# own targets (built from Debian's source in the cross trees) among them; the
# test programs, which link nearly every library, would hide the layers, and
# so would the libraries and programs that only the tests build.
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^gtest" "_tests$" "_replay$" "^extended_golden" "^fails-to-start$" "^missing-library$" "^window_demo$" "^cross_look$" "^table_cases$"
    "^evemu_events$" "^filter_check$" "^tap_fit_cases$" "^stack_sources$" "^touchscreen-testbed$" "^testbed_fstat$"
    "^touch_play$" "_touches$" "^accepted_taps$" "^model_pixels$")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
