// Runs the same loop on the two peer interpreters and prints one JSON line per
// peer: {"peer", "statements", "ns", "nsPerStatement", "result"}.
//
//   node peers.js <node_modules folder> [iterations] [runs]
//
// The loop: a variable set to 0, then "repeat <iterations>: change it by 1".
//  - scratch-vm: a project made here as plain JSON (one sprite with one
//    costume and one variable, the green-flag script), headless, turbo mode on;
//    timed from the green flag until the script's thread ends, once stepped by
//    the VM's own frame timer (as a page runs it) and once with its steps back
//    to back (no idle time between frames).
//  - js-interpreter: the loop as JavaScript source, run to its end.
// Each peer runs `runs` times; the fastest run is reported.
'use strict';

const path = require('path');

const modules = path.resolve(process.argv[2] || 'node_modules');
const iterations = Number(process.argv[3] || 1000000);
const runs = Number(process.argv[4] || 3);
const load = (name) => require(path.join(modules, name));

function scratchProject(n) {
  const variableId = 'var-a';
  return {
    targets: [
      {
        isStage: true, name: 'Stage', variables: {}, lists: {}, broadcasts: {}, blocks: {}, comments: {},
        currentCostume: 0, volume: 100, layerOrder: 0, tempo: 60, videoTransparency: 50, videoState: 'off',
        textToSpeechLanguage: null,
        costumes: [{name: 'backdrop1', dataFormat: 'svg', assetId: 'cd21514d0531fdffb22204e0ec5ed84a',
                    md5ext: 'cd21514d0531fdffb22204e0ec5ed84a.svg', rotationCenterX: 240, rotationCenterY: 180}],
        sounds: [],
      },
      {
        isStage: false, name: 'Sprite1', variables: {[variableId]: ['a', 0]}, lists: {}, broadcasts: {},
        comments: {}, currentCostume: 0, volume: 100, layerOrder: 1, visible: true, x: 0, y: 0, size: 100,
        direction: 90, draggable: false, rotationStyle: 'all around',
        costumes: [{name: 'costume1', dataFormat: 'svg', assetId: 'bcf454acf82e4504149f7ffe07081dbc',
                    md5ext: 'bcf454acf82e4504149f7ffe07081dbc.svg', rotationCenterX: 48, rotationCenterY: 50}],
        sounds: [],
        blocks: {
          flag: {opcode: 'event_whenflagclicked', next: 'set', parent: null, inputs: {}, fields: {},
                 shadow: false, topLevel: true, x: 0, y: 0},
          set: {opcode: 'data_setvariableto', next: 'loop', parent: 'flag', inputs: {VALUE: [1, [10, '0']]},
                fields: {VARIABLE: ['a', variableId]}, shadow: false, topLevel: false},
          loop: {opcode: 'control_repeat', next: null, parent: 'set',
                 inputs: {TIMES: [1, [6, String(n)]], SUBSTACK: [2, 'change']}, fields: {}, shadow: false,
                 topLevel: false},
          change: {opcode: 'data_changevariableby', next: null, parent: 'loop', inputs: {VALUE: [1, [4, '1']]},
                   fields: {VARIABLE: ['a', variableId]}, shadow: false, topLevel: false},
        },
      },
    ],
    monitors: [], extensions: [],
    meta: {semver: '3.0.0', vm: '0.2.0', agent: 'mirvex-bench'},
  };
}

// Loads the project on a fresh headless VM in turbo mode.
async function scratchVm(n) {
  const VirtualMachine = load('scratch-vm');
  const vm = new VirtualMachine();
  vm.runtime.setCompatibilityMode(false);
  vm.setTurboMode(true);
  await vm.loadProject(scratchProject(n));
  return vm;
}

function scratchResult(vm) {
  const sprite = vm.runtime.targets.find((t) => !t.isStage);
  return Number(sprite.lookupVariableByNameAndType('a', '').value);
}

// As a page runs it: the VM's own frame timer steps it (60 a second, each step
// working for most of its frame); timed until the project stops running.
async function runScratchFramed(n) {
  const vm = await scratchVm(n);
  vm.start();
  const stopped = new Promise((resolve) => vm.runtime.once('PROJECT_RUN_STOP', resolve));
  const start = process.hrtime.bigint();
  vm.greenFlag();
  await stopped;
  const ns = Number(process.hrtime.bigint() - start);
  const result = scratchResult(vm);
  vm.quit();
  return {ns, result};
}

// The VM's steps back to back: start() sets the frame time the turbo sequencer
// works to, and its frame timer is stopped, so no idle time between frames counts.
async function runScratchBackToBack(n) {
  const vm = await scratchVm(n);
  vm.start();
  clearInterval(vm.runtime._steppingInterval);
  vm.runtime._steppingInterval = null;
  const start = process.hrtime.bigint();
  vm.greenFlag();
  while (vm.runtime.threads.length > 0) vm.runtime._step();
  const ns = Number(process.hrtime.bigint() - start);
  const result = scratchResult(vm);
  vm.quit();
  return {ns, result};
}

function runJsInterpreter(n) {
  const Interpreter = load('js-interpreter');
  const source = `var a = 0; for (var i = 0; i < ${n}; i++) { a += 1; } a;`;
  const interpreter = new Interpreter(source);
  const start = process.hrtime.bigint();
  interpreter.run();
  const ns = Number(process.hrtime.bigint() - start);
  return {ns, result: Number(interpreter.value)};
}

async function best(run) {
  let fastest = null;
  for (let i = 0; i < runs; ++i) {
    const r = await run(iterations);
    if (!fastest || r.ns < fastest.ns) fastest = r;
  }
  return fastest;
}

(async () => {
  const peers = [['scratch-vm', runScratchFramed], ['scratch-vm, steps back to back', runScratchBackToBack],
                 ['js-interpreter', runJsInterpreter]];
  for (const [peer, run] of peers) {
    const r = await best(run);
    console.log(JSON.stringify({peer, statements: iterations, ns: r.ns, nsPerStatement: r.ns / iterations,
                                result: r.result}));
    if (r.result !== iterations) process.exitCode = 1;
  }
  process.exit();
})().catch((e) => {
  console.error(e);
  process.exit(2);
});
