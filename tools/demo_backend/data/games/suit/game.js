// Suit Kilat: rock, paper, scissors against the house bot; first to two wins. The bot plays a
// fixed cycle so that a round always ends within a few picks.
(function () {
  'use strict';
  var names = ['Batu', 'Gunting', 'Kertas'];
  var marks = ['✊', '✌', '✋'];
  var state = { me: 0, bot: 0, turn: 0, over: false, player: 'Kamu' };

  // Events the program sends (insets and the like); this game needs none of them.
  window.VeltoGame = { _emit: function () {} };

  function call(op, args) {
    if (!window.velto) return Promise.resolve({ error: 'no host', code: 'offline' });
    return window.velto({ op: op, args: args || {} });
  }
  function $(id) { return document.getElementById(id); }

  function show() {
    $('meScore').textContent = String(state.me);
    $('botScore').textContent = String(state.bot);
    $('after').hidden = !state.over;
    var buttons = document.querySelectorAll('.choices button');
    for (var i = 0; i < buttons.length; i++) buttons[i].disabled = state.over;
  }

  function finish() {
    state.over = true;
    var won = state.me > state.bot;
    var text = won ? 'Kamu menang!' : 'Bot menang!';
    $('status').textContent = text + ' Skor ' + state.me + '–' + state.bot + '.';
    show();
    call('toast', { text: text });
    call('report', { score: state.me, opponent: state.bot, won: won, mode: 'bot' });
  }

  function play(pick) {
    if (state.over) return;
    var bot = state.turn % 3;
    state.turn += 1;
    $('mePick').textContent = marks[pick];
    $('botPick').textContent = marks[bot];
    var diff = (bot - pick + 3) % 3;
    if (diff === 0) {
      $('status').textContent = 'Seri: sama-sama ' + names[pick] + '.';
    } else if (diff === 1) {
      state.me += 1;
      $('status').textContent = names[pick] + ' mengalahkan ' + names[bot] + '.';
    } else {
      state.bot += 1;
      $('status').textContent = names[bot] + ' mengalahkan ' + names[pick] + '.';
    }
    show();
    if (state.me === 2 || state.bot === 2) finish();
  }

  function reset() {
    state.me = 0; state.bot = 0; state.turn = 0; state.over = false;
    $('mePick').textContent = '?';
    $('botPick').textContent = '?';
    $('status').textContent = 'Pilih dengan tombol atau tekan 1, 2, 3.';
    show();
  }

  document.querySelectorAll('.choices button').forEach(function (button) {
    button.addEventListener('click', function () { play(Number(button.dataset.pick)); });
  });
  $('again').addEventListener('click', reset);
  $('leave').addEventListener('click', function () { call('exit'); });
  document.addEventListener('keydown', function (event) {
    if (event.key === '1' || event.key === '2' || event.key === '3') play(Number(event.key) - 1);
    else if (event.key === 'Enter' && state.over) reset();
  });

  call('init').then(function (start) {
    if (start && start.user) {
      state.player = start.user.name || 'Kamu';
      $('meName').textContent = state.player;
      $('who').textContent = state.player + ' melawan Bot';
    }
  });
  show();
})();
