/* FreeType's modules in the web build: the game's fonts are hinted TrueType (DejaVu), drawn anti-aliased.
   The auto-hinter stays for a glyph without instructions; PostScript names for the fonts' post tables. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
