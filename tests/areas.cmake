# Test areas, one line each.
add_area_test(test_engine_base platform/engine/base)
