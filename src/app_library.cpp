// The shared library App is made of the static library penwick_app_static, taken whole; this
// file only gives the library target a source of its own.
