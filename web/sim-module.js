// The node simulation's start (--pre-js): the arguments after the script go
// to main as on the command line; assets and fonts are the folders embedded
// in the module (so it runs from any working folder); the data folder is a
// fresh one in memory for each run, and the log level comes from the shell.
// Replay files cross between the two: the file named by --replay is read from
// the host into memory at the same path before main, the one named by
// --record is written back to the host once the program has ended.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  ENV['GUMBRAWL_ASSETS_DIR'] = '/assets';
  ENV['GUMBRAWL_FONT_DIR'] = '/fonts';
  ENV['GUMBRAWL_DATA_DIR'] = '/data';
  if (process.env['GUMBRAWL_LOG_LEVEL']) ENV['GUMBRAWL_LOG_LEVEL'] = process.env['GUMBRAWL_LOG_LEVEL'];
  var hostFs = require('fs'), hostPath = require('path');
  var args = process.argv.slice(2);  // what main is given
  var replay = args.indexOf('--replay'), record = args.indexOf('--record');
  if (replay >= 0 && replay + 1 < args.length) {
    var file = args[replay + 1];
    try {
      var bytes = hostFs.readFileSync(file);
      FS.mkdirTree(PATH.dirname(file));
      FS.writeFile(file, bytes);
    } catch (e) {
      // main names the missing file as on the desktop.
    }
  }
  if (record >= 0 && record + 1 < args.length) {
    var recorded = args[record + 1];
    FS.mkdirTree(PATH.dirname(recorded));
    Module['onExit'] = function() {
      if (!FS.analyzePath(recorded).exists) return;  // the program said why
      try {
        hostFs.mkdirSync(hostPath.dirname(recorded), {recursive: true});
        hostFs.writeFileSync(recorded, FS.readFile(recorded));
      } catch (e) {
        console.error('gumbrawl-sim: the recording could not be written to ' + recorded + ': ' + e.message);
        process.exitCode = 1;
      }
    };
  }
});
