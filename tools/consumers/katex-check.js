// Renders LaTeX texts with KaTeX, all in one run, and reports every text KaTeX rejects.
// Usage: node katex-check.js <file.json>, where the file holds
//   {"render": [texts that must render], "reject": [texts that must fail]}
// The texts to reject prove that a broken set-up cannot pass. Every text that misbehaves is
// reported on a line "REJECTED <index> <text as JSON>" (or "ACCEPTED <index> ..." for a text to
// reject), followed by KaTeX's message. Exit code 0 when every text behaved as expected, 1 when
// one did not, 2 when the input or KaTeX itself is missing.
'use strict';

const fs = require('fs');

function fail(message) {
    process.stderr.write(message + '\n');
    process.exit(2);
}

if (process.argv.length !== 3)
    fail('usage: node katex-check.js <file.json>');

let katex;
try {
    katex = require('katex');
} catch (error) {
    fail('KaTeX is not installed: run "npm ci" in ' + __dirname + ' (' + error.message + ')');
}

let input;
try {
    input = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
} catch (error) {
    fail('cannot read ' + process.argv[2] + ': ' + error.message);
}
const render = Array.isArray(input.render) ? input.render : [];
const reject = Array.isArray(input.reject) ? input.reject : [];

function tryRender(text) {
    try {
        katex.renderToString(text, {throwOnError: true, displayMode: true, strict: 'ignore'});
        return null;
    } catch (error) {
        return error.message;
    }
}

let failures = 0;
render.forEach((text, index) => {
    const error = tryRender(text);
    if (error !== null) {
        ++failures;
        process.stdout.write('REJECTED ' + index + ' ' + JSON.stringify(text) + '\n    ' + error +
                             '\n');
    }
});
reject.forEach((text, index) => {
    if (tryRender(text) === null) {
        ++failures;
        process.stdout.write('ACCEPTED ' + index + ' ' + JSON.stringify(text) +
                             '\n    a text that must be rejected rendered\n');
    }
});
process.stdout.write('KaTeX ' + katex.version + ': ' + render.length + ' rendered, ' +
                     reject.length + ' controls, ' + failures + ' failed\n');
process.exit(failures === 0 ? 0 : 1);
