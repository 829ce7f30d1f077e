# Fuzz targets, one line each.
