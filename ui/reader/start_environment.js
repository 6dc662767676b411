// What the reader page asks the host for before it builds the reader.

/**
 * The settings, the desktop's dark preference and the Omarchy theme. A change
 * told while they are asked for wins over the answer, which may have been read
 * before it; the reader listens from when this returns.
 */
export async function environmentAtStart(shell) {
  const told = {};
  const stops = [
    shell.onSettingsChanged((settings) => (told.settings = settings)),
    shell.onSystemDarkChanged((systemDark) => (told.systemDark = systemDark)),
    shell.onOmarchyThemeChanged((omarchy) => (told.omarchy = omarchy)),
  ];
  const [settings, systemDark, omarchy] = await Promise.all([
    shell.loadSettings(),
    shell.systemDark(),
    shell.omarchyTheme(),
  ]);
  for (const stop of stops) stop();
  return { settings, systemDark, omarchy, ...told };
}
