// The node simulation's start (--pre-js): the arguments after the script go
// to main as on the command line; assets and fonts are the folders embedded
// in the module (so it runs from any working folder); the data folder is a fresh one in memory for each run, and the
// log level comes from the shell.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  ENV['GUMBRAWL_ASSETS_DIR'] = '/assets';
  ENV['GUMBRAWL_FONT_DIR'] = '/fonts';
  ENV['GUMBRAWL_DATA_DIR'] = '/data';
  if (process.env['GUMBRAWL_LOG_LEVEL']) ENV['GUMBRAWL_LOG_LEVEL'] = process.env['GUMBRAWL_LOG_LEVEL'];
});
