// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { App } from './App';

afterEach(cleanup);

describe('App', () => {
  it.each([
    ['en', 'SY-77 / SY-99 preservation utility'],
    ['ru', 'Утилита сохранения дисков SY-77 / SY-99'],
  ] as const)('draws the title and the subtitle in %s', (language, subtitle) => {
    render(<App language={language} />);
    expect(screen.getByRole('heading').textContent).toBe('VEXMOOR');
    expect(screen.getByText(subtitle)).toBeTruthy();
  });
});
