# Benchmarks, one line each.
