# The layers of the program, lowest first: each folder of src/ is one library,
# and a folder's files include only their own folder and the folders it lists
# here, directly or through them. The libraries are linked from this table
# (orvane_layer_library) and the include check (tests/layers) reads every
# #include of src/ against it, so the two cannot drift apart.
#
#   <folder>=<folders it builds on, separated by commas>
set(ORVANE_LAYERS
    "numeric="
    "files="
    # Measurement files (FRD, ZMA) read, and the curves worked out of them.
    "measurement=numeric,files"
    "model=numeric,measurement"
    "design=model"
    "sim=design"
    "network=design"
    # Digital crossovers: the sections as biquads, the ways' delays, FIR filters.
    "dsp=sim,network"
    # The design as built: the networks into the drivers' impedances, in the curves.
    "asbuilt=sim,network"
    # Tolerance runs: many builds of the design as built, drawn within the parts' and drivers' tolerances.
    "tolerance=sim,network"
    # The network optimizer: part values that bring the as-built response closest to a target.
    "optimize=asbuilt"
    # The emulated PC: machine, adapters, window layer, graphics, fonts, keys, heap, console.
    "platform="
    # How text and graphs may reach a terminal; needs no PC, so core's command line reaches it.
    "platform/terminal_policy="
    # The PC's screens as PNG, text graph, picture and dump, for orvane-script and the terminal.
    "platform/render=platform"
    "platform/scripted=platform,platform/terminal_policy"
    "platform/terminal=platform,platform/render,platform/terminal_policy"
    "tui=platform"
    "plot=tui,sim"
    "forms=tui,design"
    "designfile=design,files"
    "export=designfile,sim,network,dsp,asbuilt,tolerance,optimize"
    "core=forms,plot,network,designfile,export,tolerance,platform/terminal_policy"
    "runs=core,export,platform/scripted,platform/render")

# Files that are programs rather than part of their folder's library, with
# the folders they build on.
set(ORVANE_PROGRAMS
    "core/main.cpp=core,platform/terminal")

# orvane_layer_name(<folder> <out>): the library of a folder, orvane_ and its
# last part (platform/terminal -> orvane_terminal).
function(orvane_layer_name folder out)
    get_filename_component(last ${folder} NAME)
    set(${out} orvane_${last} PARENT_SCOPE)
endfunction()

# orvane_layer_below(<folder> <out>): the folders a folder builds on directly.
function(orvane_layer_below folder out)
    foreach(entry IN LISTS ORVANE_LAYERS)
        string(REPLACE "=" ";" parts "${entry}")
        list(GET parts 0 name)
        if(name STREQUAL folder)
            string(REGEX REPLACE "^[^=]*=" "" below "${entry}")
            string(REPLACE "," ";" below "${below}")
            set(${out} ${below} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${folder} is not a layer of cmake/OrvaneLayers.cmake")
endfunction()
