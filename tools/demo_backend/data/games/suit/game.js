// Suit Kilat: rock, paper, scissors; first to two wins. Online the game makes a room with the
// server's house bot and plays it through the room: each pick is relayed and the bot answers with
// its own. Without a room connection it plays the same bot here, in the page.
(function () {
  'use strict';
  var names = ['Batu', 'Gunting', 'Kertas'];
  // The bot's picks round after round, the same list the server's house bot plays: in no order a
  // person tends to play, so that any way of playing wins some matches.
  var botPicks = [1, 2, 0, 1, 0, 2, 2, 0, 1];
  var marks = ['✊', '✌', '✋'];
  var state = { me: 0, bot: 0, turn: 0, over: false, player: 'Kamu', foe: 'Bot',
                room: null, waiting: false, mine: null };

  function call(op, args) {
    if (!window.velto) return Promise.resolve({ error: 'no host', code: 'offline' });
    return window.velto({ op: op, args: args || {} });
  }
  function $(id) { return document.getElementById(id); }

  function show() {
    $('meScore').textContent = String(state.me);
    $('botScore').textContent = String(state.bot);
    $('after').hidden = !state.over;
    $('foeName').textContent = state.foe;
    $('tools').hidden = !state.room;
    $('room').hidden = !state.room;
    if (state.room) $('room').textContent = 'Room ' + state.room;
    var buttons = document.querySelectorAll('.choices button');
    for (var i = 0; i < buttons.length; i++) buttons[i].disabled = state.over || state.waiting;
  }

  function finish() {
    state.over = true;
    var won = state.me > state.bot;
    var text = won ? 'Kamu menang!' : state.foe + ' menang!';
    $('status').textContent = text + ' Skor ' + state.me + '–' + state.bot + '.';
    show();
    call('toast', { text: text });
    call('report', { score: state.me, opponent: state.bot, won: won,
                     mode: state.room ? 'room' : 'bot' });
  }

  function settle(pick, other) {
    $('mePick').textContent = marks[pick];
    $('botPick').textContent = marks[other];
    var diff = (other - pick + 3) % 3;
    if (diff === 0) {
      $('status').textContent = 'Seri: sama-sama ' + names[pick] + '.';
    } else if (diff === 1) {
      state.me += 1;
      $('status').textContent = names[pick] + ' mengalahkan ' + names[other] + '.';
    } else {
      state.bot += 1;
      $('status').textContent = names[other] + ' mengalahkan ' + names[pick] + '.';
    }
    state.waiting = false;
    state.mine = null;
    show();
    if (state.me === 2 || state.bot === 2) finish();
  }

  function play(pick) {
    if (state.over || state.waiting) return;
    if (!state.room) {
      var bot = botPicks[state.turn % botPicks.length];
      state.turn += 1;
      settle(pick, bot);
      return;
    }
    // In a room the other side's pick arrives as a relay.
    state.waiting = true;
    state.mine = pick;
    $('mePick').textContent = marks[pick];
    $('botPick').textContent = '…';
    $('status').textContent = 'Menunggu ' + state.foe + '…';
    show();
    call('relay', { data: { pick: pick } }).then(function (answer) {
      if (answer && answer.error) {
        state.waiting = false;
        state.mine = null;
        $('status').textContent = answer.error;
        show();
      }
    });
  }

  function reset() {
    // The bot's list goes on from match to match.
    state.me = 0; state.bot = 0; state.over = false;
    state.waiting = false; state.mine = null;
    $('mePick').textContent = '?';
    $('botPick').textContent = '?';
    $('status').textContent = 'Pilih dengan tombol atau tekan 1, 2, 3.';
    show();
  }

  function seatOf(room) {
    var seats = (room && room.seats) || [];
    for (var i = 0; i < seats.length; i++)
      if (seats[i].bot || seats[i].sub !== state.sub) return seats[i];
    return null;
  }

  function enter(room) {
    if (!room || !room.code) return;
    state.room = room.code;
    var other = seatOf(room);
    state.foe = other ? other.name : 'Menunggu lawan';
    $('who').textContent = state.player + ' melawan ' + state.foe;
    show();
  }

  // Events of the program: the room as it changes, the other side's picks, a room that ended.
  window.VeltoGame = {
    _emit: function (name, data) {
      if (name === 'room') enter(data);
      else if (name === 'relay' && data && data.data && state.mine !== null &&
               typeof data.data.pick === 'number') settle(state.mine, data.data.pick);
      else if (name === 'closed') {
        state.room = null; state.foe = 'Bot'; state.waiting = false; state.mine = null;
        $('who').textContent = state.player + ' melawan Bot';
        $('status').textContent = 'Room berakhir. Main melawan bot di perangkat ini.';
        show();
      }
    }
  };

  document.querySelectorAll('.choices button').forEach(function (button) {
    button.addEventListener('click', function () { play(Number(button.dataset.pick)); });
  });
  $('again').addEventListener('click', reset);
  $('leave').addEventListener('click', function () { call('exit'); });
  $('invite').addEventListener('click', function () { call('invite'); });
  $('voice').addEventListener('click', function () {
    call('voice', { action: 'status' }).then(function (voice) {
      if (voice && voice.status === 'connected') call('voice', { action: 'panel' });
    });
  });
  document.addEventListener('keydown', function (event) {
    if (event.key === '1' || event.key === '2' || event.key === '3') play(Number(event.key) - 1);
    else if (event.key === 'Enter' && state.over) reset();
    else if ((event.key === 'a' || event.key === 'A') && state.room) call('invite');
  });

  function startRoom(start) {
    var launch = (start && start.launch) || {};
    var asked = launch.room ? call('joinRoom', { code: launch.room })
                            : call('createRoom', { maxPlayers: 2, minPlayers: 2 });
    return asked.then(function (answer) {
      if (!answer || answer.error || !answer.room) return;
      enter(answer.room);
      if (!launch.room && !seatOf(answer.room))
        return call('bots', { count: 1 }).then(function (bots) {
          if (bots && bots.room) enter(bots.room);
        });
    });
  }

  call('init').then(function (start) {
    if (start && start.user) {
      state.player = start.user.name || 'Kamu';
      state.sub = start.user.sub || '';
      $('meName').textContent = state.player;
      $('who').textContent = state.player + ' melawan Bot';
    }
    return startRoom(start);
  });
  show();
})();
