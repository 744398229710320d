package org.minimart.game;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, with the game and SDL linked statically into one libmain.so. */
public class MinimartActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL's default also loads a separate libSDL2.so, which this build does not make.
        return new String[] {"main"};
    }
}
