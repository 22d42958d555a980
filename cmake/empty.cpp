// The shared library's code lives in the module archives linked whole into it.
